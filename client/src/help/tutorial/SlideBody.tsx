// One tutorial slide's content: in full with its scene (the carousel), or compact with its icon
// (the "How it works" page).
import { Icon } from '../../ui/Icon';
import type { LadderLevel } from '../../core/api/records/workSettings';
import type { TutorialSlide } from './slides';
import { TutorialScene } from './TutorialScene';

export interface SlideBodyProps {
  slide: TutorialSlide;
  levels: readonly LadderLevel[] | null;
  compact?: boolean;
  active?: boolean;
}

export function SlideBody({ slide, levels, compact = false, active = false }: SlideBodyProps) {
  if (compact) {
    return (
      <div className="slide-body compact">
        <span className="slide-icon">
          <Icon name={slide.icon} size={22} />
        </span>
        <div>
          <h3 className="slide-title">{slide.title}</h3>
          <p className="slide-text">{slide.body}</p>
        </div>
      </div>
    );
  }
  return (
    <div className="slide-body">
      <TutorialScene scene={slide.scene} on={active} levels={levels ?? []} />
      <h2 className="slide-title wordmark">{slide.title}</h2>
      <p className="slide-text">{slide.body}</p>
    </div>
  );
}
