// What a job's status says about the job as a whole.

/** A job counts as finished once complete or cancelled (a status, or a record that has one). */
export function isFinishedStatus(of: string | { status: string }): boolean {
  const status = typeof of === 'string' ? of : of.status;
  return status === 'COMPLETE' || status === 'CANCELLED';
}
