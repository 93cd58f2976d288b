// The tutorial's slides for each audience and its end buttons.
import type { IconName } from '../../ui/icons';
import type { TutorialAudience } from './audiences';

export type SceneKey =
  'firstCall' | 'price' | 'levels' | 'paid' | 'logs' | 'post' | 'hold' | 'choose' | 'map' | 'approve';

export const SLIDE_ICONS = [
  'wrench',
  'plane',
  'pin',
  'clock',
  'shield',
  'check',
  'chat',
  'star',
  'clipboard',
  'bell',
] as const satisfies readonly IconName[];

export type SlideIcon = (typeof SLIDE_ICONS)[number];

export interface TutorialSlide {
  icon: SlideIcon;
  scene: SceneKey;
  title: string;
  body: string;
}

export const TUTORIAL_SLIDES: Readonly<Record<TutorialAudience, readonly TutorialSlide[]>> = {
  mechanic: [
    {
      icon: 'bell',
      scene: 'firstCall',
      title: 'Jobs come to you',
      body: 'A grounded aircraft near you lands on your phone. The nearest mechanic gets first call. Planned work comes quietly: answer with your day.',
    },
    {
      icon: 'wrench',
      scene: 'price',
      title: 'Your price, your call',
      body: "Take it at the operator's budget, or send your own quote: rate, hours, call-out and parts.",
    },
    {
      icon: 'star',
      scene: 'levels',
      title: 'Keep your whole quote',
      body: 'No platform fee on you: the owner pays ours, and only card processing comes off. Finished jobs and good reviews move you up a level.',
    },
    {
      icon: 'clock',
      scene: 'paid',
      title: 'Paid fast, parts in full',
      body: 'Parts are paid when approved, with no platform fee. The rest goes straight to your bank, sooner as you climb.',
    },
    {
      icon: 'clipboard',
      scene: 'logs',
      title: 'You sign the logs',
      body: "File a short summary here when the work is done. The record entry still goes in the aircraft's own logs, signed by you.",
    },
  ],
  operator: [
    {
      icon: 'plane',
      scene: 'post',
      title: 'Grounded, or booking ahead',
      body: "Say what's wrong and where. It goes to verified A&P mechanics near you. Planning an annual? Choose Scheduling ahead and pick your days.",
    },
    {
      icon: 'shield',
      scene: 'hold',
      title: 'A hold, not a charge',
      body: "Posting places a hold on your card, like a gas pump, so mechanics know the job is real. Booked ahead, it's placed again the day before.",
    },
    {
      icon: 'wrench',
      scene: 'choose',
      title: 'First to accept, or you choose',
      body: 'Give a budget and the first qualified mechanic takes it. Or let mechanics quote, and pick by price, distance and reviews.',
    },
    {
      icon: 'pin',
      scene: 'map',
      title: 'Watch them come to you',
      body: "See your mechanic on the map with a live arrival time, and message them in the app. Booked ahead, you're both reminded before the day.",
    },
    {
      icon: 'check',
      scene: 'approve',
      title: 'Nothing extra without your OK',
      body: 'The mechanic asks before the price changes. Parts are paid when you approve them; the rest when the work is signed off.',
    },
  ],
};

/** The last slide's button, by audience and by whether the user is signed in. */
export const TUTORIAL_END_BUTTONS: Readonly<
  Record<TutorialAudience, { signedOut: string; signedIn: string }>
> = {
  mechanic: { signedOut: 'Apply now', signedIn: 'Find a job' },
  operator: { signedOut: 'Create my account', signedIn: 'Post a job' },
};
