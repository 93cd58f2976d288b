// The job page's screens, loaded on demand by the app frame.
export { JobPage, type JobPageProps } from './JobPage';
export { JobConversation, type JobConversationProps } from './JobConversation';
export { MechanicProfile, type MechanicProfileProps } from './MechanicProfile';
export { CloseOutForm, type CloseOutFormProps } from './CloseOutForm';
export { CorrectionView } from './CorrectionForm';
