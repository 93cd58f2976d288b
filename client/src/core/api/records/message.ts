// The answer of an action that only says, in the service's own words, what was done.

export interface MessageAnswer {
  message: string;
}
