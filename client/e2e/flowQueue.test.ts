import { describe, expect, it } from 'vitest';
import type { Flow, FlowGroup } from './flow';
import { chooseFlows, FlowQueue } from './flowQueue';

function group(name: string, size: number): FlowGroup {
  const flows: Flow[] = Array.from({ length: size }, (_, i) => ({
    name: `${name} ${i}`,
    run: async () => {},
  }));
  return { name, flows };
}

const GROUPS = [group('core', 3), group('signed out', 1), group('maps', 4)];

describe('chooseFlows', () => {
  it.each([
    [[], ['core 0', 'core 1', 'core 2', 'signed out 0', 'maps 0', 'maps 1', 'maps 2', 'maps 3']],
    [['maps'], ['maps 0', 'maps 1', 'maps 2', 'maps 3']],
    [
      ['signed', 'co'],
      ['core 0', 'core 1', 'core 2', 'signed out 0'],
    ],
    [['nothing'], []],
  ])('names %j keep the groups holding them, in order', (names, expected) => {
    const chosen = chooseFlows(GROUPS, names);
    expect(chosen.map((c) => c.flow.name)).toEqual(expected);
    expect(chosen.map((c) => c.index)).toEqual(expected.map((_, i) => i));
  });
});

describe('FlowQueue', () => {
  it('starts free workers on different groups, the largest first', () => {
    const queue = new FlowQueue(chooseFlows(GROUPS, []));
    expect([0, 1, 2].map((worker) => queue.next(worker)?.group)).toEqual(['maps', 'core', 'signed out']);
  });

  it('keeps a worker on its group, then sends it where fewest workers are', () => {
    const queue = new FlowQueue(chooseFlows(GROUPS, []));
    expect(queue.next(0)?.flow.name).toBe('maps 0');
    expect(queue.next(1)?.flow.name).toBe('core 0');
    expect(queue.next(0)?.flow.name).toBe('maps 1');
    expect(queue.next(2)?.flow.name).toBe('signed out 0');
    // Worker 2's group is done: it helps with the group with most flows left, among those fewest
    // workers are on (maps and core have one each; maps has 2 left, core 2: the earlier listed).
    expect(queue.next(2)?.group).toBe('core');
  });

  it('deals every flow exactly once, then nothing', () => {
    const queue = new FlowQueue(chooseFlows(GROUPS, []));
    const dealt: number[] = [];
    for (let turn = 0; turn < 20; turn++) {
      const flow = queue.next(turn % 3);
      if (flow) dealt.push(flow.index);
    }
    expect(dealt.sort((a, b) => a - b)).toEqual([0, 1, 2, 3, 4, 5, 6, 7]);
    expect(queue.next(0)).toBeUndefined();
    expect(queue.drain()).toEqual([]);
  });

  it('hands back the flows no worker took', () => {
    const queue = new FlowQueue(chooseFlows(GROUPS, ['core']));
    queue.next(0);
    expect(queue.drain().map((flow) => flow.index)).toEqual([1, 2]);
    expect(queue.next(1)).toBeUndefined();
  });
});
