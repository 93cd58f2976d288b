// The scenes' own style sheet, carried by every scene (each holds a copy in a style element), so
// that a scene draws the same wherever it is mounted. Every class begins "ts". The resting style
// of each piece is its finished picture; the motion runs only while the frame is "on", and never
// when the system asks for reduced motion.
export const TUTORIAL_SCENE_STYLES = `
.ts {
  --ts-brass: #c9a86a; --ts-ink: #f2ece0; --ts-soft: rgba(242,236,224,.72); --ts-muted: rgba(242,236,224,.6);
  --ts-line: rgba(201,168,106,.28); --ts-surface: #0d1826; --ts-raised: #132235; --ts-red: #e7897a; --ts-green: #8fbfa0;
  position: relative; width: 100%; max-width: 300px; height: 176px; margin: 0 auto;
  font-family: system-ui, -apple-system, 'Segoe UI', sans-serif; font-weight: 500; font-size: 13px; line-height: 1.3;
  color: var(--ts-ink); display: flex; align-items: center; justify-content: center; box-sizing: border-box;
}
:root[data-theme='light'] .ts { max-width: 320px; height: 196px; padding: 10px; border-radius: 16px; background: #0b1420; }
.ts * { box-sizing: border-box; }
.ts-card { background: var(--ts-surface); border: 1px solid var(--ts-line); border-radius: 14px; padding: 14px;
  box-shadow: 0 14px 34px rgba(0,0,0,.45); width: 100%; position: relative; overflow: hidden; }
.ts-mono { font-family: ui-monospace, 'SFMono-Regular', Menlo, monospace; }
.ts-eyebrow { font-size: 10.5px; font-weight: 700; letter-spacing: .12em; text-transform: uppercase; color: var(--ts-brass); }
.ts-muted { color: var(--ts-muted); }
.ts-soft { color: var(--ts-soft); }
.ts-btn { display: inline-block; padding: 6px 14px; border-radius: 8px; background: var(--ts-brass); color: #0b1420; font-weight: 700; }
.ts-outline { display: inline-block; padding: 5px 13px; border-radius: 8px; border: 1px solid var(--ts-brass); color: var(--ts-brass); font-weight: 700; }
.ts-row { display: flex; align-items: center; justify-content: space-between; gap: 8px; }
.ts-stack > * + * { margin-top: 6px; }

/* First call */
.ts-timebar { position: absolute; top: 0; left: 0; height: 3px; width: 100%; background: var(--ts-brass); }
.ts.on .ts-drop { animation: ts-drop .5s ease-out both; }
.ts.on .ts-timebar { animation: ts-run 9s linear infinite; }
@keyframes ts-drop { from { transform: translateY(-26px); opacity: 0; } to { transform: none; opacity: 1; } }
@keyframes ts-run { from { width: 100%; } to { width: 8%; } }

/* Price */
.ts-options { display: grid; gap: 10px; width: 100%; }
.ts-option { border: 1px solid var(--ts-line); border-radius: 12px; padding: 10px 12px; background: var(--ts-surface); }
.ts.on .ts-pick { animation: ts-pick 4s ease-in-out infinite; }
.ts.on .ts-pick + .ts-pick { animation-delay: 2s; }
@keyframes ts-pick { 0%, 45%, 100% { transform: none; border-color: var(--ts-line); }
  10%, 35% { transform: scale(1.03); border-color: var(--ts-brass); background: var(--ts-raised); } }

/* Levels */
.ts-bars { display: flex; align-items: flex-end; gap: 10px; height: 150px; width: 100%; padding: 0 6px; }
.ts-col { flex: 1; display: flex; flex-direction: column; align-items: center; justify-content: flex-end; height: 100%; gap: 4px; min-width: 0; }
.ts-bar { width: 100%; border-radius: 6px 6px 2px 2px; background: linear-gradient(180deg, #f1d58a, var(--ts-brass) 60%, #a8864a); transform-origin: bottom; }
.ts-col-word { font-size: 10.5px; color: var(--ts-brass); white-space: nowrap; }
.ts-col-name { font-size: 10.5px; color: var(--ts-soft); white-space: nowrap; overflow: hidden; text-overflow: ellipsis; max-width: 100%; }
.ts.on .ts-bar { animation: ts-grow .8s cubic-bezier(.2,.8,.2,1) both; animation-delay: calc(var(--i, 0) * .12s); }
@keyframes ts-grow { from { transform: scaleY(.05); } to { transform: none; } }

/* Paid */
.ts-paid { width: 100%; }
.ts-lane { position: relative; display: flex; align-items: center; justify-content: space-between; height: 64px; }
.ts-lane::before { content: ''; position: absolute; left: 44px; right: 44px; top: 50%; border-top: 2px dashed var(--ts-line); }
.ts-node { position: relative; z-index: 1; width: 44px; height: 44px; border-radius: 50%; display: grid; place-items: center;
  background: var(--ts-raised); border: 1px solid var(--ts-line); color: var(--ts-brass); }
.ts-coin { position: absolute; left: 50%; top: 50%; width: 18px; height: 18px; margin: -9px 0 0 -9px; border-radius: 50%;
  background: var(--ts-brass); box-shadow: 0 0 10px rgba(201,168,106,.6); }
.ts.on .ts-coin { animation: ts-cross 2.4s ease-in-out infinite; }
@keyframes ts-cross { 0% { left: 22%; opacity: 0; } 15% { opacity: 1; } 85% { opacity: 1; } 100% { left: 78%; opacity: 0; } }
.ts-pills { display: flex; justify-content: center; gap: 6px; margin-top: 12px; flex-wrap: wrap; }
.ts-pill { padding: 4px 10px; border-radius: 999px; border: 1px solid var(--ts-line); color: var(--ts-soft); font-size: 11.5px; }
.ts.on .ts-pill { animation: ts-lit 4.5s ease-in-out infinite; animation-delay: calc(var(--i, 0) * 1.5s); }
@keyframes ts-lit { 0%, 30%, 100% { background: transparent; color: var(--ts-soft); } 8%, 24% { background: var(--ts-brass); color: #0b1420; } }

/* Logs */
.ts-svg { width: 100%; height: 100%; display: block; }
.ts-page { fill: var(--ts-surface); stroke: var(--ts-line); }
.ts-rule { stroke: rgba(242,236,224,.18); stroke-width: 1; }
.ts-sign { fill: none; stroke: var(--ts-brass); stroke-width: 2; stroke-linecap: round; stroke-dasharray: 140; stroke-dashoffset: 0; }
.ts.on .ts-sign { animation: ts-sign 3.2s ease-in-out infinite; }
@keyframes ts-sign { 0% { stroke-dashoffset: 140; } 60%, 100% { stroke-dashoffset: 0; } }

/* Post */
.ts-field { border: 1px solid var(--ts-line); border-radius: 8px; padding: 5px 8px; background: var(--ts-raised); overflow: hidden; }
.ts-type { display: inline-block; white-space: nowrap; overflow: hidden; vertical-align: bottom; max-width: 100%; }
.ts.on .ts-type { animation: ts-type 4.5s steps(14) infinite; animation-delay: calc(var(--i, 0) * .5s); }
@keyframes ts-type { 0% { max-width: 0; } 45%, 100% { max-width: 100%; } }
.ts.on .ts-press-post { animation: ts-press 4.5s ease-in-out infinite; }
.ts.on .ts-press-approve { animation: ts-press 4s ease-in-out infinite; }
@keyframes ts-press { 0%, 61%, 73%, 100% { transform: none; filter: none; } 62%, 72% { transform: scale(.95); filter: brightness(1.2); } }

/* Hold */
.ts-paycard { width: 230px; height: 140px; border-radius: 14px; padding: 14px; position: relative;
  background: linear-gradient(135deg, var(--ts-raised), var(--ts-surface)); border: 1px solid var(--ts-line); box-shadow: 0 14px 34px rgba(0,0,0,.45); }
.ts-chip { width: 34px; height: 25px; border-radius: 5px; background: linear-gradient(135deg, #f1d58a, #a8864a); }
.ts-tag { position: absolute; top: 14px; right: 14px; padding: 3px 10px; border-radius: 999px; background: var(--ts-brass); color: #0b1420; font-weight: 700; font-size: 11.5px; }
.ts.on .ts-tag { animation: ts-pop 3.5s ease-in-out infinite; }
@keyframes ts-pop { 0%, 30%, 100% { transform: none; } 15% { transform: scale(1.16); } }
.ts-number { margin-top: 22px; letter-spacing: .08em; }
.ts-green { color: var(--ts-green); }

/* Choose */
.ts-answers { display: grid; gap: 8px; width: 100%; }
.ts-answer { display: flex; align-items: center; gap: 10px; border: 1px solid var(--ts-line); border-radius: 12px; padding: 8px 10px; background: var(--ts-surface); }
.ts-avatar { width: 30px; height: 30px; border-radius: 50%; display: grid; place-items: center; background: var(--ts-raised); color: var(--ts-brass); font-size: 11px; font-weight: 700; flex: none; }
.ts-answer .ts-grow { flex: 1; min-width: 0; }
.ts-stars { color: var(--ts-brass); font-size: 11px; letter-spacing: 1px; }
.ts-chosen { border-color: var(--ts-brass); background: var(--ts-raised); }
.ts.on .ts-chosen { animation: ts-chosen 4s ease-in-out infinite; }
@keyframes ts-chosen { 0%, 44% { border-color: var(--ts-line); background: var(--ts-surface); } 45%, 90% { border-color: var(--ts-brass); background: var(--ts-raised); } 100% { border-color: var(--ts-line); background: var(--ts-surface); } }

/* Map */
.ts-map { position: relative; width: 100%; height: 100%; border-radius: 14px; overflow: hidden; background: #0a1522; border: 1px solid var(--ts-line); }
.ts-grid { stroke: rgba(242,236,224,.07); stroke-width: 1; }
.ts-route { fill: none; stroke: var(--ts-brass); stroke-width: 2.5; stroke-dasharray: 6 5; }
.ts-pin { fill: var(--ts-brass); stroke: #0b1420; stroke-width: 2; }
.ts-dot { fill: #fff; offset-path: path('M24 122 C 80 118, 96 60, 150 62 S 232 40, 262 34'); offset-distance: 92%; offset-rotate: 0deg; }
.ts.on .ts-dot { animation: ts-drive 5s ease-in-out infinite; }
@keyframes ts-drive { from { offset-distance: 0%; } to { offset-distance: 92%; } }
.ts-mapchip { position: absolute; left: 10px; top: 10px; padding: 3px 10px; border-radius: 999px; background: var(--ts-surface); border: 1px solid var(--ts-line); color: var(--ts-ink); font-size: 11.5px; }

/* Approve */
.ts-approved { color: var(--ts-green); font-weight: 700; }
.ts.on .ts-approved { animation: ts-fade 4s ease-in-out infinite; }
@keyframes ts-fade { 0%, 67% { opacity: 0; } 68%, 78% { opacity: 1; } 79%, 100% { opacity: 0; } }

@media (prefers-reduced-motion: reduce) {
  .ts *, .ts.on * { animation: none !important; }
}
`;
