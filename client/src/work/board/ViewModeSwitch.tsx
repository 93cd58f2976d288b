// Map or list: how the mechanic sees the open jobs; the choice is remembered on the device.
import type { BoardViewMode } from '../boardStorage';

export interface ViewModeSwitchProps {
  viewMode: BoardViewMode;
  chooseMode: (mode: BoardViewMode) => void;
}

export function ViewModeSwitch({ viewMode, chooseMode }: ViewModeSwitchProps) {
  return (
    <div className="board-view" role="group" aria-label="How to see the open jobs">
      {(['map', 'list'] as const).map((mode) => (
        <button key={mode} type="button" aria-pressed={viewMode === mode} onClick={() => chooseMode(mode)}>
          {mode === 'map' ? 'Map' : 'List'}
        </button>
      ))}
    </div>
  );
}
