// The help page's questions and answers, compiled into the client: nine sections, each for
// everyone, for operators or for mechanics. A few figures are placeholders ("{holdPct}") that the
// service's help settings fill in; FAQ_DEFAULT_VALUES stand in until they arrive.
import { firstCallWindowText } from '../../ui/jobs/firstCall';

export type FaqAudience = 'everyone' | 'operators' | 'mechanics';

export interface FaqItem {
  id: string;
  q: string;
  a: string[];
}

export interface FaqSection {
  id: string;
  title: string;
  audience: FaqAudience;
  items: FaqItem[];
}

export type FaqValues = Readonly<Record<string, string | number>>;

export const FAQ_DEFAULT_VALUES: FaqValues = {
  holdPct: 25,
  holdFlat: '$250',
  processing: '2.9% + 30¢',
  provenJobs: 10,
  provenStars: '4.5',
  topRatedJobs: 25,
  topRatedStars: '4.8',
  eliteJobs: 75,
  eliteStars: '4.9',
};

export const AUDIENCE_HEADINGS: Readonly<Record<FaqAudience, string | null>> = {
  everyone: null,
  operators: 'For aircraft owners and operators',
  mechanics: 'For mechanics',
};

export const QUESTION_MAX_LENGTH = 1000;
export const QUESTION_MIN_LENGTH = 10;

const FIRST_CALL = firstCallWindowText();

export const FAQ_SECTIONS: readonly FaqSection[] = [
  {
    id: 'basics',
    title: 'The basics',
    audience: 'everyone',
    items: [
      {
        id: 'what-is-it',
        q: 'What is Quorvel?',
        a: [
          "Quorvel gets a certificated A&P mechanic to a grounded aircraft. You post what's wrong, where the aircraft is and how urgent it is; verified mechanics nearby are alerted and take the job at your budget or send a quote.",
          "From then on the app follows the job from start to finish: who is coming, when they set off, the way there, the work, the completion summary and the payment, with the job's own chat throughout.",
        ],
      },
      {
        id: 'where',
        q: 'Where do you operate?',
        a: [
          'Anywhere in the US, at any airport. Whether a mechanic comes depends on verified mechanics within range, and more join every week.',
          'If nobody takes your job, nothing is charged, and the card hold is released when the job is closed.',
        ],
      },
      {
        id: 'repair-station',
        q: 'Is Quorvel a repair station? Who does the work?',
        a: [
          'No. Quorvel is a marketplace. Independent mechanics do the work under their own FAA certificates, at their own prices. They are not our employees.',
        ],
      },
      {
        id: 'records',
        q: 'Does Quorvel keep my maintenance records?',
        a: [
          "No. The mechanic makes and signs the required entries in the aircraft's own engine, airframe and avionics logs. Check them before you fly.",
          "We keep a summary of each job: what was done, the mechanic's confirmation that the log entries were made, who did it and what it cost. It's useful for your bookkeeping, but it is not the maintenance record.",
        ],
      },
      {
        id: 'manuals',
        q: 'Who provides the maintenance manuals?',
        a: [
          "The owner or operator, or the mechanic's own subscription. We host none: the manufacturers license them, and the current revision is the one that applies.",
          'When you post, say what you can give the mechanic: the manual, the parts catalogue, wiring diagrams or access to a subscription. Mechanics see it before they accept, and can list the makes they hold current manuals for.',
        ],
      },
      {
        id: 'devices',
        q: 'What can I use it on?',
        a: [
          'iPhone and iPad from the App Store; Android phones and tablets and Chromebooks from Google Play; Windows and Mac with the app downloaded from our website; and any web browser at our website.',
          'One account works everywhere.',
        ],
      },
      {
        id: 'cost-to-join',
        q: 'Does it cost anything to join?',
        a: [
          'No. There is no subscription for anyone. Operators pay for the jobs they book, our service fee included. Mechanics pay no platform fee, only card processing ({processing}) on jobs paid through the app.',
        ],
      },
    ],
  },
  {
    id: 'posting',
    title: 'Posting a job',
    audience: 'operators',
    items: [
      {
        id: 'how-to-post',
        q: 'How do I post a job?',
        a: [
          "Sign in and tap Post. Give the tail number, the airport, where the aircraft is (a street address, or the FBO or hangar by name), what's wrong and how urgent it is.",
          'Then set a budget that the first qualified mechanic can take, or ask for quotes and choose one.',
        ],
      },
      {
        id: 'planned',
        q: 'Can I book maintenance for a later date, like an annual or a 100-hour?',
        a: [
          'Yes. Choose Scheduling ahead, then the first and last day that suit you and the time of day. Mechanics answer with their day, time and price, and the one you choose is booked.',
          "You're both reminded three days before, the day before and on the day. If nobody has taken the job as the day comes near, you and our dispatch desk are told.",
          "A card hold lasts about a week, so it's placed again the day before. If your card is refused then, you, the mechanic and the desk are told, and it's tried once more on the morning. Nothing is charged until the work is done.",
        ],
      },
      {
        id: 'email-confirm',
        q: 'I posted a job but no mechanic can see it. Why?',
        a: [
          'Your email address must be confirmed first. The job is saved and goes out the moment you tap the link in the email. Check your spam folder, or ask for a new link from the job.',
          'A job also waits for its card hold and, when your bank asks you to approve the hold, until you do.',
        ],
      },
      {
        id: 'hold',
        q: 'Why is there a hold on my card when I post?',
        a: [
          'So mechanics know the job is real. A hold is not a charge: it shows as pending on your statement.',
          "It is {holdPct}% of your budget, or {holdFlat} when you ask for quotes. It's released when the job is paid, cancelled or closed; some banks take a few days to drop it.",
        ],
      },
      {
        id: 'budget-or-quotes',
        q: 'Should I set a budget or ask for quotes?',
        a: [
          'A budget is fastest: the first qualified mechanic to accept is on the way. Quotes take longer, but let you choose by price, arrival time, distance and reviews.',
          'Either way, you see the full price with the service fee before anything is held.',
        ],
      },
      {
        id: 'first-call',
        q: 'Who sees my job first?',
        a: [
          'The nearest available qualified mechanic gets the first ' +
            FIRST_CALL +
            ' to themselves. After that, every alerted mechanic in range can take it, without you doing anything.',
          'Work scheduled ahead has no first call: it goes to every mechanic who can take it at once.',
        ],
      },
      {
        id: 'privacy-address',
        q: 'Who can see my tail number and where the aircraft is?',
        a: [
          'The public board shows the airport and the problem, never the exact place. The address and any pin go only to the matched mechanic and our dispatch team.',
          "After the completion summary the address is hidden from the mechanic; phone numbers are hidden from both of you 48 hours later, and the job's messages close after 7 days.",
        ],
      },
      {
        id: 'pin',
        q: 'Can I show the mechanic exactly where the aircraft is?',
        a: [
          "Yes. Drop a pin on the map where the aircraft sits, or use your own position beside it, within 25 miles of the airport. The mechanic's Directions button leads straight to it.",
        ],
      },
      {
        id: 'qualified',
        q: 'How do I know the mechanic is qualified?',
        a: [
          "Every FAA certificate is matched against the FAA's register of airmen and approved by our dispatch team by hand, and Stripe confirms the mechanic's government ID before any job.",
          "Before every job we confirm the ratings it needs, a current Inspection Authorization where one is needed, and good standing. The mechanic's profile shows their level, reviews and finished jobs.",
        ],
      },
      {
        id: 'track',
        q: 'Can I see where the mechanic is?',
        a: [
          "Yes, while they're on the way: from the mechanic's I'm on my way until work starts, on a map with a live arrival time.",
          "It needs the app open on the mechanic's phone, so if the map stops moving, send them a message.",
        ],
      },
      {
        id: 'no-takers',
        q: 'Nobody has taken my job. What now?',
        a: [
          'It stays open on the board. You can raise the budget or ask for quotes.',
          "After 3 days we ask whether you still need it; without an answer within a day it's closed with nothing owed and the hold released. Ask us and we'll help find someone.",
        ],
      },
    ],
  },
  {
    id: 'paying',
    title: 'Paying for a job',
    audience: 'operators',
    items: [
      {
        id: 'when-charged',
        q: 'When am I charged?',
        a: [
          'When a mechanic takes the job, the full agreed price is held and the posting hold released; nothing is taken yet.',
          'The money is taken from that hold when the mechanic files the completion summary: by itself with a saved card, otherwise when you tap Pay on the job after sign-off. After sign-off you have 36 hours to pay before the card is charged.',
        ],
      },
      {
        id: 'price-includes',
        q: 'What does the price include?',
        a: [
          'What you agreed (the budget or the chosen quote: labour, call-out charge and parts), plus our service fee on labour and call-out, never on parts, at a rate that depends on the kind of aircraft.',
          'Totals include the fee and the invoice itemizes it. Nothing is added without your approval.',
        ],
      },
      {
        id: 'extras',
        q: 'The mechanic found more work. Can they charge more?',
        a: [
          'Only with your approval. The mechanic sends the extra hours and parts with the reason, and you approve or decline.',
          "On a job you've already paid, an approved extra is charged when you approve it, and an updated invoice is emailed to you.",
        ],
      },
      {
        id: 'parts-timing',
        q: 'When are parts paid?',
        a: [
          'Parts in the quote you chose are charged when the mechanic is matched; parts in an approved extra when you approve it. That money goes straight to the mechanic to buy the part.',
          "Parts that can't be returned, such as special orders and exchange units, are marked before you approve.",
        ],
      },
      {
        id: 'several-charges',
        q: 'Why do I see more than one charge on my statement?',
        a: [
          'Parts paid early, the job itself and any extra approved after payment are separate card payments. Each is described by the job (tail number and airport) or as an approved extra, and together they add up to the invoice total.',
          'Released holds are not charges.',
        ],
      },
      {
        id: 'invoice',
        q: 'Do I get an invoice?',
        a: [
          "Yes. It's emailed when the job is paid, and again, updated, when an extra is charged later. You can also open it on the job's page in the app or on our website, and print it or save it as a PDF.",
          'It lists each line and the total. No sales tax is charged.',
        ],
      },
      {
        id: 'rebooking',
        q: 'Is there a discount for booking again?',
        a: [
          'Once: on your next job after your first paid one, a small promotion comes off the service fee. It shows on the job and on the invoice.',
        ],
      },
      {
        id: 'cards',
        q: 'Which cards can I use, and how do I change mine?',
        a: [
          'Payments go through Stripe, so the usual credit and debit cards work. Add, remove or choose your default card under Account, Payment methods.',
          "You type the card number on Stripe's page; we never store it.",
        ],
      },
      {
        id: 'charge-failed',
        q: 'What happens if a charge fails?',
        a: [
          "We email you and retry the charge a few hours later. If it's still unpaid two days later, the account can't post new jobs until the bill is paid, from the job's page or through us.",
        ],
      },
    ],
  },
  {
    id: 'cancelling',
    title: 'Cancelling and refunds',
    audience: 'operators',
    items: [
      {
        id: 'cancel-fee',
        q: 'Can I cancel? Is there a fee?',
        a: [
          'Cancelling is free before a mechanic is matched and while the work is not imminent.',
          "On the day, once a mechanic has committed (on the way or working, arrival close, or the job marked grounded now or within 24 hours), there is a $50 cancellation fee for their time. It is never more than the job's price, and you see it before you confirm.",
        ],
      },
      {
        id: 'refund-time',
        q: 'How long does a refund take?',
        a: [
          'You get an email with the amount and the reason as soon as the refund is issued. It usually shows on your statement within 5 to 10 business days, depending on your bank. Approved extras are refunded with the job.',
        ],
      },
      {
        id: 'cancel-parts',
        q: 'I cancelled after parts were bought. What happens to them?',
        a: [
          "You choose: keep them (they're handed over to you) or have them returned. Returned parts are refunded less the supplier's restocking fee; a fee above 25% is reviewed by our team first.",
          "Parts that can't be returned stay paid. Without a choice within 3 days, the parts are yours.",
        ],
      },
      {
        id: 'no-show',
        q: 'My mechanic did not show up. What can I do?',
        a: [
          "Message the mechanic first. If there's no answer, tell us: our dispatch team can move the job to another mechanic.",
          "Your payment is refunded first, and the new mechanic's price is charged when they finish. No-shows are recorded against the mechanic.",
        ],
      },
      {
        id: 'dispute',
        q: 'Something went wrong with the work. What do I do?',
        a: [
          "Tap Report a problem on the job. It goes straight to our dispatch team, who look at the job's history and contact both of you. Refunds are decided case by case.",
        ],
      },
    ],
  },
  {
    id: 'joining',
    title: 'Joining as a mechanic',
    audience: 'mechanics',
    items: [
      {
        id: 'who-can-join',
        q: 'Who can join?',
        a: [
          'FAA-certificated mechanics with an Airframe or Powerplant rating, or both. An Inspection Authorization opens annuals and other IA work.',
        ],
      },
      {
        id: 'what-you-need',
        q: 'What do I need to sign up?',
        a: [
          "Your FAA certificate number, your ratings and any IA with its expiry date, your home base airport, how far you'll travel and your years of experience. Liability insurance is optional and can be added later from your account.",
          'Then a quick government ID check through Stripe, and payout setup.',
        ],
      },
      {
        id: 'what-customers-see',
        q: 'What do customers see about me?',
        a: [
          'Your name, home base, ratings, years of experience, what has been verified, your level and your stars. On a matched job the customer can also call you.',
          "Four of these can be kept back under Account, Profile, What customers see: your last name until you're matched, your home base, your years of experience and your phone number. A matched customer always sees your full name, the name you sign in the aircraft's logs.",
          'Ratings, verification, reviews and level are always shown, and our dispatch team sees everything.',
        ],
      },
      {
        id: 'approval',
        q: 'How long does approval take?',
        a: [
          "Your certificate is matched against the FAA's register, then a person on our dispatch team approves you. We're as quick as we can be, and the app tells you the moment it's done.",
        ],
      },
      {
        id: 'id-check',
        q: 'Why do you need my ID?',
        a: [
          "Operators are letting you work on their aircraft, so we confirm you're who your certificate says. Stripe does the check and we see only the result.",
          'You need it to take jobs, and operators see a check mark on your profile.',
        ],
      },
      {
        id: 'independent',
        q: 'Am I working for Quorvel?',
        a: [
          "No. You're an independent professional working on your own certificate. You set your prices, choose your jobs and go on or off duty whenever you like.",
        ],
      },
    ],
  },
  {
    id: 'working',
    title: 'Doing the work',
    audience: 'mechanics',
    items: [
      {
        id: 'alerts',
        q: 'How will I hear about jobs?',
        a: [
          "While you're on duty, you're alerted to jobs you're qualified for, within your travel distance and outside your quiet hours. The nearest mechanic gets the first " +
            FIRST_CALL +
            ' on a new job to themselves.',
          'Allow notifications, and see Account, Job alerts.',
        ],
      },
      {
        id: 'accept-or-quote',
        q: "Do I have to take the operator's budget?",
        a: [
          'No. Take it as offered or, when the operator asks for quotes, send your price, hours, call-out, parts and when you can be there.',
        ],
      },
      {
        id: 'on-my-way',
        q: "What happens when I tap I'm on my way?",
        a: [
          'The operator is told and sees your position on a map with your arrival time until work starts. Only while the app is open, never in the background; Stop turns it off.',
          'Your phone asks for permission the first time.',
        ],
      },
      {
        id: 'cant-start',
        q: "Why won't the app let me start work?",
        a: [
          "Starting work requires being at the aircraft: within about 3 miles of the airport, or about 1 mile of the operator's pin, from a fresh and accurate reading.",
          'Turn on precise location, step out of the hangar and try again, or ask our dispatch team, who can start the job for you.',
        ],
      },
      {
        id: 'ask-for-more',
        q: 'I found more work. How do I get paid for it?',
        a: [
          'Use Ask for more with the extra hours, rate, parts and the reason. The operator approves or declines.',
          "Never do extra work before it's approved: only what the operator agreed is paid.",
        ],
      },
      {
        id: 'summary',
        q: 'What is the completion summary?',
        a: [
          'What you did, and your confirmation that the log entries were made. Filing it closes the job and starts the payment.',
          "It is not the logbook entry, which you still make and sign in the aircraft's own logs.",
        ],
      },
      {
        id: 'contact-after',
        q: "Why can't I see the operator's details after a job?",
        a: [
          "For customers' privacy: the address is hidden once you file the summary, phone numbers 48 hours later, and messages close after 7 days.",
          "Repeat work comes back through the app, where you're paid and protected.",
        ],
      },
    ],
  },
  {
    id: 'getting-paid',
    title: 'Getting paid',
    audience: 'mechanics',
    items: [
      {
        id: 'when-paid',
        q: 'When do I get paid?',
        a: [
          "Your share reaches your Stripe balance when the operator pays, clears in about 2 business days, then goes to your bank automatically on your level's payout days: every Friday at first, faster as you climb. Your bank shows it 1 to 2 business days later.",
          "Your very first payout can take 7 to 14 days while Stripe checks your new account. That is Stripe's rule.",
        ],
      },
      {
        id: 'withdraw',
        q: 'Can I withdraw my money early?',
        a: [
          'No. Nothing is withdrawn by hand: cleared money goes out on your payout days, faster at higher levels. Earnings shows your balance, the next payout and its expected day.',
        ],
      },
      {
        id: 'fee',
        q: 'What is the platform fee?',
        a: [
          "There is none for mechanics. You keep your whole quote, parts included, less card processing ({processing}), the card company's cut. The owner pays our service fee on top.",
          'Jobs matched before 18 November 2026 keep the fee they were matched at. Earnings shows what came off each job.',
        ],
      },
      {
        id: 'levels',
        q: 'How do I move up a level?',
        a: [
          'Finished jobs and stars together: Proven at {provenJobs} jobs and {provenStars} stars, Top Rated at {topRatedJobs} jobs and {topRatedStars} stars, Elite at {eliteJobs} jobs, {eliteStars} stars and no no-shows in 90 days. Your stars are the average of your last 20 reviews.',
          'Proven and Top Rated come automatically, at once. Elite is by request (Request Elite under Level and rating) and reviewed by our staff.',
          'If your stars dip, you keep your level for 30 days to recover.',
        ],
      },
      {
        id: 'see-money',
        q: "Where do I see what I've earned?",
        a: [
          "Under Earnings: your balance, what is still clearing, the next payout, your earnings over time, and every payment and payout named by its job. Every job's fee and what you kept are listed too, with a CSV.",
          'See every payout in Stripe opens your own Stripe dashboard.',
        ],
      },
      {
        id: 'payout-not-set-up',
        q: 'I finished a job before setting up payouts. Is my money lost?',
        a: [
          'No. Your share is held. Finish payout setup under Account, Payouts and ID, and contact us to have it sent on.',
        ],
      },
      {
        id: 'cancel-pay',
        q: 'Do I get anything if the operator cancels after I set off?',
        a: ['Yes. A late cancellation carries a $50 fee for your time, paid to you less card processing.'],
      },
      {
        id: 'refund-reversal',
        q: 'What happens to my pay if a job is refunded?',
        a: [
          "Your share of a refund is taken back from your Stripe balance. That's why payouts wait a few days.",
        ],
      },
      {
        id: 'taxes',
        q: 'What about taxes?',
        a: [
          'You handle your own taxes. Earnings has a CSV of every job, what came off and what you kept, for your accountant.',
        ],
      },
    ],
  },
  {
    id: 'account',
    title: 'Your account and the app',
    audience: 'everyone',
    items: [
      {
        id: 'password',
        q: "I can't sign in.",
        a: [
          "Tap Forgot password on the sign-in screen and we'll send a reset link to your account's email. We never ask for your password and cannot see it.",
        ],
      },
      {
        id: 'security',
        q: 'How do I keep my account secure?',
        a: [
          'Turn on two-step sign-in under Account, Sign-in and security. On a phone, also lock the app with your face or fingerprint.',
        ],
      },
      {
        id: 'notifications',
        q: "I'm not getting notifications.",
        a: [
          "Allow notifications for the app in your phone's settings, then open Account, Alerts. Mechanics must be on duty and outside their quiet hours.",
          "On a computer, the Windows and Mac apps notify you while they're open.",
        ],
      },
      {
        id: 'location',
        q: 'When does the app use my location?',
        a: [
          "Only when it's needed: for mechanics, on the way to a job, to start work, and for job distances once allowed; for operators, only when pinning their own position while posting.",
          'Never in the background, and the shared position is not kept after the job.',
        ],
      },
      {
        id: 'updates',
        q: 'How do I get the latest version?',
        a: [
          'The Windows and Mac apps update themselves. Phones update from the App Store or Google Play. Our website tells you when a new version is ready and reloads.',
        ],
      },
      {
        id: 'delete',
        q: 'How do I delete my account?',
        a: [
          'Under Account, Delete account. Records that the law requires us to keep, such as payments, stay only for as long as it requires.',
        ],
      },
    ],
  },
  {
    id: 'support',
    title: 'Getting help',
    audience: 'everyone',
    items: [
      {
        id: 'contact',
        q: 'How do I reach a person?',
        a: [
          'Use Contact support below. For an aircraft grounded right now, post the job first: it reaches mechanics faster than a message.',
          'For a problem on a job, use Report a problem on that job.',
        ],
      },
      {
        id: 'ask',
        q: "My question isn't here.",
        a: [
          'Ask it below. Our staff read every question, answer by email, and use the questions to decide what to fix next.',
        ],
      },
    ],
  },
];
