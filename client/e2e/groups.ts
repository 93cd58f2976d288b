// Every group of browser flows the runner gathers, in the order they run. A screen's flows are one
// module under flows/ exporting its Flow list, and one line here.
import type { FlowGroup } from './flow';
import { CORE_FLOWS } from './flows/core';
import { DESK_FLOWS } from './flows/desk';
import { DESK_PEOPLE_FLOWS } from './flows/deskPeople';
import { EVERY_SCREEN_FLOWS } from './flows/everyScreen';
import { HELP_SETUP_FLOWS } from './flows/helpSetup';
import { DESK_ADMIN_FLOWS } from './flows/deskAdmin';
import { HUMAN_CHECK_FLOWS } from './flows/humanCheck';
import { JOB_MONEY_FLOWS } from './flows/jobMoney';
import { JOB_ACT_FLOWS } from './flows/jobActs';
import { JOB_PAGE_FLOWS } from './flows/jobPage';
import { MONEY_FLOWS } from './flows/money';
import { JOB_ROAD_FLOWS } from './flows/jobRoad';
import { KEYBOARD_FLOWS } from './flows/keyboardWalks';
import { KEYBOARD_ACT_FLOWS } from './flows/keyboardActs';
import { KEYBOARD_ARRIVAL_FLOWS } from './flows/keyboardArrival';
import { POST_JOB_FLOWS } from './flows/postJob';
import { SETTINGS_FLOWS } from './flows/settings';
import { SIGNED_OUT_FLOWS } from './flows/signedOut';
import { FIRST_PICTURE_FLOWS } from './flows/firstPicture';
import { MAP_FLOWS } from './flows/maps';
import { WORK_FLOWS } from './flows/work';
import { WHOLE_LIFE_FLOWS } from './flows/wholeLife';
import { WORK_SETTINGS_FLOWS } from './flows/workSettings';
import { STYLE_FLOWS } from './flows/styles';
import { SESSION_END_FLOWS } from './flows/sessionEnd';
import { LOAD_ORDER_FLOWS } from './flows/loadOrder';
import { WORD_BREAK_FLOWS } from './flows/wordBreaks';
import { ALERT_CARD_FLOWS } from './flows/alertCard';
import { EMOJI_FLOWS } from './flows/emoji';
import { NO_ANSWER_FLOWS } from './flows/noAnswer';

export const FLOW_GROUPS: readonly FlowGroup[] = [
  { name: 'core', flows: CORE_FLOWS },
  { name: 'signed out', flows: SIGNED_OUT_FLOWS },
  { name: 'first picture', flows: FIRST_PICTURE_FLOWS },
  { name: 'human check', flows: HUMAN_CHECK_FLOWS },
  { name: 'job page', flows: JOB_PAGE_FLOWS },
  { name: 'job money', flows: JOB_MONEY_FLOWS },
  { name: 'job road', flows: JOB_ROAD_FLOWS },
  { name: 'whole life', flows: WHOLE_LIFE_FLOWS },
  { name: 'job acts', flows: JOB_ACT_FLOWS },
  { name: 'maps', flows: MAP_FLOWS },
  { name: 'desk', flows: DESK_FLOWS },
  { name: 'desk people', flows: DESK_PEOPLE_FLOWS },
  { name: 'desk admin', flows: DESK_ADMIN_FLOWS },
  { name: 'styles', flows: STYLE_FLOWS },
  { name: 'style load order', flows: LOAD_ORDER_FLOWS },
  { name: 'colour emoji', flows: EMOJI_FLOWS },
  { name: 'no answer', flows: NO_ANSWER_FLOWS },
  { name: 'word breaks', flows: WORD_BREAK_FLOWS },
  { name: 'alert card place', flows: ALERT_CARD_FLOWS },
  { name: 'job form', flows: POST_JOB_FLOWS },
  { name: 'session end', flows: SESSION_END_FLOWS },
  { name: 'work', flows: WORK_FLOWS },
  { name: 'settings', flows: SETTINGS_FLOWS },
  { name: 'work settings', flows: WORK_SETTINGS_FLOWS },
  { name: 'help and setup', flows: HELP_SETUP_FLOWS },
  { name: 'money', flows: MONEY_FLOWS },
  { name: 'every screen', flows: EVERY_SCREEN_FLOWS },
  { name: 'keyboard', flows: KEYBOARD_FLOWS },
  { name: 'keyboard arrival', flows: KEYBOARD_ARRIVAL_FLOWS },
  { name: 'keyboard acts', flows: KEYBOARD_ACT_FLOWS },
];
