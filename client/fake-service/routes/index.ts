// Every group of methods the fake service serves, in the order of the client's route table. A
// new group is one module beside this file, exporting a RouteGroup, and one line here.
import type { RouteGroup } from '../router';
import { accountRoutes } from './account';
import { boardRoutes } from './board';
import { jobRoutes } from './job';
import { lookupRoutes } from './lookups';
import { updateRoutes } from './updates';
import { settingsRoutes } from './settings';

export const ROUTE_GROUPS: readonly RouteGroup[] = [
  accountRoutes,
  settingsRoutes,
  boardRoutes,
  jobRoutes,
  lookupRoutes,
  updateRoutes,
];
