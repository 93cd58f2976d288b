// Every group of methods the fake service serves, in the order of the client's route table. A
// new group is one module beside this file, exporting a RouteGroup, and one line here.
import type { RouteGroup } from '../router';
import { accountRoutes } from './account';
import { boardRoutes } from './board';
import { deskRoutes } from './desk';
import { firstCallRoutes } from './firstCalls';
import { jobRoutes } from './job';
import { jobPageRoutes, photoUploadRoutes } from './jobPage';
import { lookupRoutes } from './lookups';
import { postingRoutes } from './posting';
import { updateRoutes } from './updates';
import { settingsRoutes } from './settings';
import { helpRoutes } from './help';
import { setupRoutes } from './setup';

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
  deskRoutes,
  // Last, so that a group that serves the same method more fully answers first.
  setupRoutes,
  helpRoutes,
];
