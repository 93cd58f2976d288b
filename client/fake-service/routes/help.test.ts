// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { callService, OPERATOR, signInToService } from '../testing/testCalls';
import { serviceForTests } from '../testing/testService';
import { SUPPORT_EMAIL } from './help';
import { DEFAULT_PRICING } from '../state/deskAdminState';
import { ladderOf } from '../state/rules';

const service = serviceForTests();
const API = '/api/v1';

describe('help and the ladder', () => {
  it('answers the help settings and the ladder without a sign-in', async () => {
    const help = await callService(service, 'GET', `${API}/help`);
    expect(help.body.data).toMatchObject({
      supportEmail: SUPPORT_EMAIL,
      values: { holdPct: DEFAULT_PRICING.postingHoldPct, holdFlat: '$150' },
    });
    const ladder = await callService(service, 'GET', `${API}/ladder`);
    expect(ladder.body.data).toEqual(ladderOf(DEFAULT_PRICING));
  });

  it.each([
    [{ question: '  too short  ' }, 400],
    [{ question: 'x'.repeat(1001) }, 400],
    [{ question: 'Where is my payout?' }, 204],
  ])('a signed-in question %#', async (body, status) => {
    const token = await signInToService(service, OPERATOR);
    const answer = await callService(service, 'POST', `${API}/help/questions`, { token, body });
    expect(answer.status).toBe(status);
    expect(service.store.helpQuestions).toHaveLength(status === 204 ? 1 : 0);
    if (status === 204)
      expect(service.store.helpQuestions[0]).toMatchObject({ email: OPERATOR, accountId: 'u-operator' });
  });

  it('a question without a sign-in needs an address to answer', async () => {
    const body = { question: 'How do I join as a mechanic?' };
    expect((await callService(service, 'POST', `${API}/help/questions`, { body })).status).toBe(400);
    const withEmail = await callService(service, 'POST', `${API}/help/questions`, {
      body: { ...body, email: 'pat@example.com' },
    });
    expect(withEmail.status).toBe(204);
    expect(service.store.helpQuestions[0]).toMatchObject({ email: 'pat@example.com', accountId: null });
  });
});
