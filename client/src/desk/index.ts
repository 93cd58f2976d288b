// The dispatch desk: loaded on demand as one chunk of its own, so that only desk users ever
// download it. Its style family comes with it.
import '../ui/styles/families/desk.css';
import '../ui/styles/families/deskAdmin.css';

export { DeskOverview, type DeskOverviewProps } from './overview/DeskOverview';
export { DeskJobPage, type DeskJobPageProps } from './job/DeskJobPage';
export { DeskSection, type DeskSectionProps } from './DeskSection';
