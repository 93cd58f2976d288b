// Every group of methods the fake service serves, in the order of the client's route table. A
// new group is one module beside this file, exporting a RouteGroup, and one line here.
import type { RouteGroup } from '../router';
import { accountRoutes } from './account';
import { boardRoutes } from './board';
import { deskRoutes } from './desk';
import { deskAuditRoutes } from './deskAudit';
import { deskBusinessRoutes } from './deskBusiness';
import { deskConfigRoutes } from './deskConfig';
import { deskInviteRoutes } from './deskInvites';
import { firstCallRoutes } from './firstCalls';
import { jobRoutes } from './job';
import { jobPageRoutes, photoUploadRoutes } from './jobPage';
import { lookupRoutes } from './lookups';
import { postingRoutes } from './posting';
import { updateRoutes } from './updates';
import { settingsRoutes } from './settings';

export const ROUTE_GROUPS: readonly RouteGroup[] = [
  accountRoutes,
  settingsRoutes,
  boardRoutes,
  firstCallRoutes,
  jobRoutes,
  jobPageRoutes,
  photoUploadRoutes,
  lookupRoutes,
  postingRoutes,
  updateRoutes,
  // The desk's own groups come before the desk's, whose last routes refuse or mark as not served
  // every desk address no group before it took.
  deskAuditRoutes,
  deskInviteRoutes,
  deskBusinessRoutes,
  deskConfigRoutes,
  deskRoutes,
];
