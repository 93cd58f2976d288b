// The developer's system status page: a chunk of its own, with the desk's style family, so that
// neither the sign-in page nor anyone but the developer downloads it.
import '../../ui/styles/families/desk.css';
import '../../ui/styles/families/deskAdmin.css';

export { SystemStatusPage, type SystemStatusPageProps } from './SystemStatusPage';
