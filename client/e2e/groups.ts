// Every group of browser flows the runner gathers, in the order they run. A screen's flows are one
// module under flows/ exporting its Flow list, and one line here.
import type { FlowGroup } from './flow';
import { CORE_FLOWS } from './flows/core';
import { HUMAN_CHECK_FLOWS } from './flows/humanCheck';
import { SETTINGS_FLOWS } from './flows/settings';
import { SIGNED_OUT_FLOWS } from './flows/signedOut';
import { MAP_FLOWS } from './maps/flows';
import { STYLE_FLOWS } from './styleFlows';

export const FLOW_GROUPS: readonly FlowGroup[] = [
  { name: 'core', flows: CORE_FLOWS },
  { name: 'signed out', flows: SIGNED_OUT_FLOWS },
  { name: 'human check', flows: HUMAN_CHECK_FLOWS },
  { name: 'maps', flows: MAP_FLOWS },
  { name: 'styles', flows: STYLE_FLOWS },
  { name: 'settings', flows: SETTINGS_FLOWS },
];
