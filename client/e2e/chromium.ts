// Debian's Chromium and the flags every browser test runs it with (kept off the network). The
// settings live in chromium.json, which the desktop's browser tests and benchmark read too.
import settings from './chromium.json';

export const CHROMIUM = process.env.QUORVEL_CHROMIUM ?? settings.executable;

export const CHROMIUM_FLAGS: string[] = settings.args;
