// The job vocabulary: records, words, tracker, wanted days, money entry, quotes and the job card.
export type * from './types';
export * from './labels';
export * from './tracker';
export * from './wanted';
export * from './firstCall';
export * from './entry';
export * from './quote';
export * from './workChoices';
export * from './inspection';
export * from './cardText';
export { UrgencyPill, StatusPill, UrgencyText } from './Pills';
export { JobTracker } from './JobTracker';
export { JobCard, type JobCardProps } from './JobCard';
export { AirportInput, type AirportInputProps, type AirportSearch } from './AirportInput';
