// The job page's action runner, as its panels receive it.

/** An action on the job; a text it yields becomes the page's notice. */
export type JobAction = () => Promise<string | null | undefined | void>;

/** Runs one action: busy while it runs, its outcome in the notice, the job reloaded after. */
export type JobAct = (name: string, action: JobAction, offlineText: string) => Promise<void>;
