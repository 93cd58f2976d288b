// Every group of methods the fake service serves, in the order of the client's route table. A
// new group is one module beside this file, exporting a RouteGroup, and one line here.
import type { RouteGroup } from '../router';
import { accountRoutes } from './account';
import { answerRoutes } from './answers';
import { boardRoutes } from './board';
import { closeOutRoutes } from './closeOut';
import { deskRoutes } from './desk';
import { firstCallRoutes } from './firstCalls';
import { jobRoutes } from './job';
import { jobMoneyRoutes } from './jobMoney';
import { jobPageRoutes, photoUploadRoutes } from './jobPage';
import { lookupRoutes } from './lookups';
import { mechanicActRoutes } from './mechanicActs';
import { postingRoutes } from './posting';
import { updateRoutes } from './updates';
import { settingsRoutes } from './settings';

export const ROUTE_GROUPS: readonly RouteGroup[] = [
  accountRoutes,
  settingsRoutes,
  boardRoutes,
  firstCallRoutes,
  jobRoutes,
  answerRoutes,
  mechanicActRoutes,
  jobPageRoutes,
  photoUploadRoutes,
  jobMoneyRoutes,
  closeOutRoutes,
  lookupRoutes,
  postingRoutes,
  updateRoutes,
  deskRoutes,
];
