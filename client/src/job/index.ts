// The job page's screens, loaded on demand by the app frame.
export { JobPage, type JobPageProps } from './page/JobPage';
export { JobConversation, type JobConversationProps } from './conversation/JobConversation';
export { MechanicProfile, type MechanicProfileProps } from './conversation/MechanicProfile';
export { CloseOutForm, type CloseOutFormProps } from './close-out/CloseOutForm';
export { CorrectionView } from './close-out/CorrectionForm';
