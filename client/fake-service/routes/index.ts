// Every group of methods the fake service serves, in the order of the client's route table. A
// new group is one module beside this file, exporting a RouteGroup, and one line here.
import type { RouteGroup } from './router';
import { accountRoutes } from './account';
import { answerRoutes } from './answers';
import { boardRoutes } from './board';
import { closeOutRoutes } from './closeOut';
import { deskOverviewRoutes } from './deskOverview';
import { deskJobRoutes } from './deskJobs';
import { deskMechanicRoutes } from './deskMechanics';
import { deskUnservedRoutes } from './deskUnserved';
import { deskCaseRoutes } from './deskCases';
import { deskPeopleRoutes } from './deskPeople';
import { deskSignInSupportRoutes } from './deskSignInSupport';
import { deskAuditRoutes } from './deskAudit';
import { deskBusinessRoutes } from './deskBusiness';
import { deskConfigRoutes } from './deskConfig';
import { deskInviteRoutes } from './deskInvites';
import { firstCallRoutes } from './firstCalls';
import { jobRoutes } from './job';
import { ledgerRoutes } from './ledgers';
import { levelRoutes } from './levels';
import { moneyRoutes } from './money';
import { jobMoneyRoutes } from './jobMoney';
import { jobPageRoutes, photoUploadRoutes } from './jobPage';
import { lookupRoutes } from './lookups';
import { mechanicActRoutes } from './mechanicActs';
import { postingRoutes } from './posting';
import { updateRoutes } from './updates';
import { settingsRoutes } from './settings';
import { workSettingsRoutes } from './workSettings';
import { activityRoutes } from './activity';
import { helpRoutes } from './help';

export const ROUTE_GROUPS: readonly RouteGroup[] = [
  accountRoutes,
  settingsRoutes,
  levelRoutes,
  moneyRoutes,
  ledgerRoutes,
  boardRoutes,
  firstCallRoutes,
  activityRoutes,
  jobRoutes,
  answerRoutes,
  mechanicActRoutes,
  jobPageRoutes,
  photoUploadRoutes,
  jobMoneyRoutes,
  closeOutRoutes,
  lookupRoutes,
  postingRoutes,
  workSettingsRoutes,
  updateRoutes,
  // Every desk group comes before the last, which refuses every desk address no group before it
  // took: 403 to anyone but the desk, 404 to the desk.
  deskPeopleRoutes,
  deskSignInSupportRoutes,
  deskCaseRoutes,
  deskAuditRoutes,
  deskInviteRoutes,
  deskBusinessRoutes,
  deskConfigRoutes,
  deskOverviewRoutes,
  deskJobRoutes,
  deskMechanicRoutes,
  deskUnservedRoutes,
  helpRoutes,
];
