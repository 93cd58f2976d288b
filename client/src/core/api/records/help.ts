// What the help pages read from the service and send to it.

/** The team's address and the figures the answers quote. */
export interface HelpInfo {
  supportEmail?: string;
  values?: Record<string, string | number>;
}
