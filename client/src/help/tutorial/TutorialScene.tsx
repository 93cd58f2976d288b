// The tutorial's small animated pictures, drawn in markup and the scenes' own style sheet. Each
// scene animates only while its frame is "on" and shows its finished picture otherwise.
import { useContext, useState } from 'react';
import { useInterval } from '../../core/api/polling';
import { formatMinSec } from '../../ui/jobs/firstCall';
import type { LadderLevel } from '../../core/api/records/workSettings';
import { groupLevelsByPayout, payoutSpeedShort } from '../../ui/levels/ladderText';
import { MotionContext } from './motion';
import { TUTORIAL_SCENE_STYLES } from './sceneStyles';
import type { SceneKey } from './slides';

export const COUNTDOWN_START = 299;
const COUNTDOWN_FLOOR = 8;

/** The first-call countdown's next value: one second less, back to the start at the floor. */
export const nextCountdown = (seconds: number): number =>
  seconds <= COUNTDOWN_FLOOR ? COUNTDOWN_START : seconds - 1;

export function FirstCallScene({ on }: { on: boolean }) {
  const [seconds, setSeconds] = useState(COUNTDOWN_START);
  useInterval(() => setSeconds(nextCountdown), on, 1000);
  return (
    <div className="ts-card ts-drop ts-stack">
      <span className="ts-timebar" />
      <div className="ts-row">
        <span className="ts-eyebrow">First call</span>
        <span className="ts-mono ts-soft">{formatMinSec(seconds)}</span>
      </div>
      <div>
        <span className="ts-mono">N512PB</span>
        <span className="ts-muted"> KPBI · King Air</span>
      </div>
      <div className="ts-soft">Starter-generator not engaging.</div>
      <div>
        <span className="ts-btn">Accept</span>
      </div>
    </div>
  );
}

/** The bar height of column i of n, in percent: 38 at the bottom rung up to 90 at the top. */
export const levelBarPercent = (i: number, n: number): number => 38 + (i / Math.max(1, n - 1)) * 52;

export function LevelsScene({ levels }: { levels: readonly LadderLevel[] }) {
  const columns =
    levels.length > 0
      ? levels.map((rung) => ({ word: payoutSpeedShort(rung.payouts), name: rung.name }))
      : [null, null, null, null];
  return (
    <div className="ts-bars">
      {columns.map((column, i) => (
        <div className="ts-col" key={i}>
          {column && <span className="ts-col-word">{column.word}</span>}
          <span
            className="ts-bar"
            data-height={levelBarPercent(i, columns.length)}
            style={{ height: `${levelBarPercent(i, columns.length)}%`, ['--i' as string]: i }}
          />
          {column && <span className="ts-col-name">{column.name}</span>}
        </div>
      ))}
    </div>
  );
}

export function PaidScene({ levels }: { levels: readonly LadderLevel[] }) {
  return (
    <div className="ts-paid">
      <div className="ts-lane">
        <span className="ts-node">
          <svg width="20" height="20" viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="2.2">
            <path d="m5 12.5 4.5 4.5L19 7.5" strokeLinecap="round" strokeLinejoin="round" />
          </svg>
        </span>
        <span className="ts-coin" />
        <span className="ts-node">
          <svg width="20" height="20" viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="1.8">
            <path d="M3 9.5 12 4l9 5.5M5 10v7m4.67-7v7m4.66-7v7M19 10v7M3 20h18" strokeLinecap="round" />
          </svg>
        </span>
      </div>
      {levels.length > 0 && (
        <div className="ts-pills">
          {groupLevelsByPayout(levels).map((group, i) => (
            <span key={group.word} className="ts-pill" style={{ ['--i' as string]: i }}>
              {group.word}
            </span>
          ))}
        </div>
      )}
    </div>
  );
}

function PriceScene() {
  return (
    <div className="ts-options">
      <div className="ts-option ts-pick ts-row">
        <span>At their budget</span>
        <span className="ts-btn">Accept</span>
      </div>
      <div className="ts-option ts-pick ts-row">
        <span>
          Or your own price
          <br />
          <span className="ts-muted ts-mono">rate × hours + parts</span>
        </span>
        <span className="ts-outline">Quote</span>
      </div>
    </div>
  );
}

function LogsScene() {
  const lines = [40, 62, 84, 106];
  return (
    <svg className="ts-svg" viewBox="0 0 230 150">
      <rect className="ts-page" x="8" y="10" width="106" height="130" rx="6" />
      <rect className="ts-page" x="116" y="10" width="106" height="130" rx="6" />
      {lines.map((y) => (
        <g key={y}>
          <line className="ts-rule" x1="20" x2="102" y1={y} y2={y} />
          <line className="ts-rule" x1="128" x2="210" y1={y} y2={y} />
        </g>
      ))}
      <path className="ts-sign" d="M132 124 c 8 -16 14 -18 16 -6 s 6 10 12 -4 s 8 -10 10 2 s 10 6 28 -6" />
    </svg>
  );
}

function PostScene() {
  const fields = [
    { text: 'N512PB', mono: true },
    { text: 'KPBI · Atlantic Aviation', mono: false },
    { text: "Won't start, starter clicks", mono: false },
  ];
  return (
    <div className="ts-card ts-stack">
      {fields.map((field, i) => (
        <div key={field.text} className="ts-field">
          <span className={field.mono ? 'ts-type ts-mono' : 'ts-type'} style={{ ['--i' as string]: i }}>
            {field.text}
          </span>
        </div>
      ))}
      <div>
        <span className="ts-btn ts-press-post">Post</span>
      </div>
    </div>
  );
}

function HoldScene() {
  return (
    <div className="ts-paycard">
      <span className="ts-chip" style={{ display: 'block' }} />
      <span className="ts-tag">Hold</span>
      <div className="ts-number ts-mono">•••• •••• •••• ••••</div>
      <div className="ts-green">Not charged</div>
    </div>
  );
}

function ChooseScene() {
  return (
    <div className="ts-answers">
      <div className="ts-answer">
        <span className="ts-avatar">MR</span>
        <span className="ts-grow">
          Here in a half hour
          <br />
          <span className="ts-stars">★★★★★</span>
        </span>
        <span className="ts-outline">Choose</span>
      </div>
      <div className="ts-answer ts-chosen">
        <span className="ts-avatar">DW</span>
        <span className="ts-grow">
          Here in an hour
          <br />
          <span className="ts-stars">★★★★☆</span>
        </span>
        <span className="ts-btn">Choose</span>
      </div>
    </div>
  );
}

const ROUTE = 'M24 122 C 80 118, 96 60, 150 62 S 232 40, 262 34';

function MapScene() {
  const across = [30, 60, 90, 120];
  const down = [40, 80, 120, 160, 200, 240];
  return (
    <div className="ts-map">
      <svg className="ts-svg" viewBox="0 0 286 150" preserveAspectRatio="none">
        {across.map((y) => (
          <line key={`y${y}`} className="ts-grid" x1="0" x2="286" y1={y} y2={y} />
        ))}
        {down.map((x) => (
          <line key={`x${x}`} className="ts-grid" x1={x} x2={x} y1="0" y2="150" />
        ))}
        <path className="ts-route" d={ROUTE} />
        <circle className="ts-pin" cx="262" cy="34" r="7" />
        <circle className="ts-dot" cx="0" cy="0" r="5" />
      </svg>
      <span className="ts-mapchip">On the way</span>
    </div>
  );
}

function ApproveScene() {
  return (
    <div className="ts-card ts-stack">
      <div className="ts-eyebrow">Your mechanic asked for more</div>
      <div className="ts-soft">Starter solenoid, one more hour.</div>
      <div className="ts-row">
        <span>
          <span className="ts-btn ts-press-approve">Approve</span> <span className="ts-outline">Decline</span>
        </span>
        <span className="ts-approved">Approved ✓</span>
      </div>
    </div>
  );
}

export interface TutorialSceneProps {
  scene: SceneKey;
  on: boolean;
  levels?: readonly LadderLevel[];
}

function drawing(scene: SceneKey, on: boolean, levels: readonly LadderLevel[]) {
  switch (scene) {
    case 'firstCall':
      return <FirstCallScene on={on} />;
    case 'price':
      return <PriceScene />;
    case 'levels':
      return <LevelsScene levels={levels} />;
    case 'paid':
      return <PaidScene levels={levels} />;
    case 'logs':
      return <LogsScene />;
    case 'post':
      return <PostScene />;
    case 'hold':
      return <HoldScene />;
    case 'choose':
      return <ChooseScene />;
    case 'map':
      return <MapScene />;
    case 'approve':
      return <ApproveScene />;
  }
}

export function TutorialScene({ scene, on, levels = [] }: TutorialSceneProps) {
  return (
    <div className={on ? 'ts on' : 'ts'} data-scene={scene} aria-hidden="true">
      <style data-tutorial-scene="">{TUTORIAL_SCENE_STYLES}</style>
      {drawing(scene, on, levels)}
    </div>
  );
}

/** A scene in the explainer: it animates once its Reveal has come into view. */
export function LadderScene({ scene, levels = [] }: { scene: SceneKey; levels?: readonly LadderLevel[] }) {
  const revealed = useContext(MotionContext);
  return <TutorialScene scene={scene} on={revealed} levels={levels} />;
}
