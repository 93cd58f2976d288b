import { expect, it } from 'vitest';
import { TestControls } from './controls';

it('keeps a request it was told to hang without an answer, until the reset drops it', async () => {
  const controls = new TestControls();
  controls.failWith({ method: 'GET', path: '/me', status: 'hang', times: 1 });
  const hung = controls.intercept('GET', '/me', {});
  let outcome = 'waiting';
  void Promise.resolve(hung).then((answer) => (outcome = String(answer)));
  // Another request to the same address is answered, and the hanging one still waits.
  controls.answered('GET', '/me');
  expect(controls.intercept('GET', '/me', {})).toBeNull();
  await Promise.resolve();
  expect(outcome).toBe('waiting');
  controls.reset();
  await hung;
  await Promise.resolve();
  expect(outcome).toBe('drop');
});
