// Job links of the phone app: quorvel://jobs/<id>, with an id of 1 to 64 letters, digits, "_" or
// "-" and at most one trailing slash.
const JOB_LINK = /^quorvel:\/\/jobs\/([A-Za-z0-9_-]{1,64})\/?$/;

export function parseJobLink(url: string): string | null {
  return JOB_LINK.exec(url)?.[1] ?? null;
}
