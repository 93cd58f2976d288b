// The dispatch desk: loaded on demand as one chunk of its own, so that only desk users (and the
// developer, whose home is the system status) ever download it. Its style families come with it.
import './desk.css';
import './deskAdmin.css';

export { DeskOverview, type DeskOverviewProps } from './overview/DeskOverview';
export { DeskJobPage, type DeskJobPageProps } from './job/DeskJobPage';
export { DeskSection, type DeskSectionProps } from './DeskSection';
export { SystemStatusPage, type SystemStatusPageProps } from './status/SystemStatusPage';
