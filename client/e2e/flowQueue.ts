// Which flows a run holds, and how they are dealt out to the workers. A worker keeps to one group
// while it has flows left, so that a group's own set-up (a test page built on first use) is done
// by as few workers as possible; a worker that is free starts the group fewest workers are on,
// the largest first, so the long groups start early and no worker waits while flows remain.
import type { Flow, FlowGroup } from './flow';

/** A flow of the run, known to every worker by its index in the run's list. */
export interface ChosenFlow {
  index: number;
  group: string;
  flow: Flow;
}

/**
 * The flows of the groups whose name holds one of the names (all groups when none is given), in
 * the order groups.ts lists them.
 */
export function chooseFlows(groups: readonly FlowGroup[], names: readonly string[]): ChosenFlow[] {
  const chosen = names.length
    ? groups.filter((group) => names.some((name) => group.name.includes(name)))
    : groups;
  return chosen
    .flatMap((group) => group.flows.map((flow) => ({ group: group.name, flow })))
    .map((entry, index) => ({ index, ...entry }));
}

export class FlowQueue {
  private readonly left = new Map<string, ChosenFlow[]>();
  private readonly workersOn = new Map<string, number>();
  private readonly groupOf = new Map<number, string>();

  constructor(flows: readonly ChosenFlow[]) {
    for (const flow of flows) {
      const group = this.left.get(flow.group) ?? [];
      group.push(flow);
      this.left.set(flow.group, group);
      this.workersOn.set(flow.group, 0);
    }
  }

  /** The next flow for the worker, or undefined when none is left. */
  next(worker: number): ChosenFlow | undefined {
    const current = this.groupOf.get(worker);
    if (current !== undefined && this.left.get(current)?.length) return this.left.get(current)?.shift();
    if (current !== undefined) this.leave(worker, current);
    let best: string | undefined;
    for (const [group, flows] of this.left) {
      if (flows.length === 0) continue;
      if (best === undefined || this.isBetterStart(group, best)) best = group;
    }
    if (best === undefined) return undefined;
    this.groupOf.set(worker, best);
    this.workersOn.set(best, (this.workersOn.get(best) ?? 0) + 1);
    return this.left.get(best)?.shift();
  }

  /** Every flow not dealt out yet, taking them off the queue. */
  drain(): ChosenFlow[] {
    const rest = [...this.left.values()].flat().sort((a, b) => a.index - b.index);
    for (const flows of this.left.values()) flows.length = 0;
    return rest;
  }

  private isBetterStart(group: string, than: string): boolean {
    const on = this.workersOn.get(group) ?? 0;
    const thanOn = this.workersOn.get(than) ?? 0;
    if (on !== thanOn) return on < thanOn;
    return (this.left.get(group)?.length ?? 0) > (this.left.get(than)?.length ?? 0);
  }

  private leave(worker: number, group: string): void {
    this.groupOf.delete(worker);
    this.workersOn.set(group, (this.workersOn.get(group) ?? 1) - 1);
  }
}
