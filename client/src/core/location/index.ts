export * from './position';
export * from './devicePosition';
export * from './sharingPreference';
export * from './liveShare';
