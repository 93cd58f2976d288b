// The view "How it works": each audience's slides in their compact form, the earnings explainer
// for mechanics, and a way to watch the tutorial again.
import '../help.css';
import { useEffect, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { HowYouEarn } from './HowYouEarn';
import { SlideBody } from './SlideBody';
import type { TutorialAudience } from './audiences';
import { TUTORIAL_SLIDES } from './slides';
import { TutorialCarousel } from './TutorialCarousel';
import { useLadder } from './useLadder';

export interface HowItWorksPageProps {
  api: ApiClient;
  audiences: readonly TutorialAudience[];
  onBack: () => void;
}

const AUDIENCE_TITLES: Readonly<Record<TutorialAudience, string>> = {
  mechanic: 'For mechanics',
  operator: 'For pilots and aircraft owners',
};

export function HowItWorksPage({ api, audiences, onBack }: HowItWorksPageProps) {
  const ladder = useLadder(api, audiences.includes('mechanic'));
  const [watching, setWatching] = useState<TutorialAudience | null>(null);
  const both = audiences.length > 1;

  useEffect(() => {
    window.scrollTo?.(0, 0);
  }, []);

  return (
    <main className="shell with-tabs roomy howto">
      <ScreenHeader title="How it works" onBack={onBack} backLabel="Settings" />
      {audiences.map((audience) => (
        <section key={audience} className="howto-section">
          {both && <h2 className="howto-audience">{AUDIENCE_TITLES[audience]}</h2>}
          <ol className="howto-list">
            {TUTORIAL_SLIDES[audience].map((slide) => (
              <li key={slide.title}>
                <SlideBody slide={slide} levels={null} compact />
              </li>
            ))}
          </ol>
          {audience === 'mechanic' && ladder && ladder.length > 0 && (
            <div className="howto-ladder">
              <HowYouEarn levels={ladder} />
            </div>
          )}
          <button type="button" className="secondary howto-watch" onClick={() => setWatching(audience)}>
            Watch the tutorial again
          </button>
        </section>
      ))}
      {watching && (
        <TutorialCarousel api={api} audience={watching} signedIn onDone={() => setWatching(null)} />
      )}
    </main>
  );
}

export default HowItWorksPage;
