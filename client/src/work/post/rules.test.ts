import { describe, expect, it } from 'vitest';
import {
  coveredOperationOf,
  isCoveredOperation,
  isSafetySensitive,
  offersEmergencyMaintenance,
  workTypeNote,
} from './rules';

describe('the covered-work rules', () => {
  // operation, seats → safety-sensitive, emergency maintenance offered (not planned / planned)
  it.each([
    ['PART_121', '', true, false, false],
    ['PART_121', 'TEN_OR_MORE', true, false, false],
    ['PART_135', 'NINE_OR_FEWER', false, true, false],
    ['PART_135', 'TEN_OR_MORE', true, true, false],
    ['PART_135', '', false, true, false],
    ['AIR_TOUR', 'TEN_OR_MORE', false, false, false],
    ['SOMETHING', 'TEN_OR_MORE', true, true, false],
  ])(
    '%s with seats %o: sensitive %s, emergency %s / planned %s',
    (operation, seats, sensitive, now, planned) => {
      const form = { part135: true, coveredOperation: operation, passengerSeats: seats };
      expect(isSafetySensitive(form)).toBe(sensitive);
      expect(offersEmergencyMaintenance(coveredOperationOf(form), false)).toBe(now);
      expect(offersEmergencyMaintenance(coveredOperationOf(form), true)).toBe(planned);
    },
  );

  it('reads no operation while covered work is not ticked, and PART_135 for an unset one', () => {
    expect(coveredOperationOf({ part135: false, coveredOperation: 'PART_121' })).toBeNull();
    expect(isSafetySensitive({ part135: false, coveredOperation: 'PART_121' })).toBe(false);
    expect(coveredOperationOf({ part135: true })).toBe('PART_135');
    expect(isCoveredOperation('AIR_TOUR')).toBe(true);
    expect(isCoveredOperation('PART_91')).toBe(false);
  });

  it.each([
    ['REPAIR', null],
    [
      'ANNUAL',
      'An inspection is paid for whatever it finds. If it finds the aircraft unairworthy, the mechanic gives you a signed list of what is wrong (14 CFR 43.11(b)). Fixing those is separate work: they quote it, and nothing is added without your approval.',
    ],
    [
      'HUNDRED_HOUR',
      'An inspection is paid for whatever it finds. If it finds the aircraft unairworthy, the mechanic gives you a signed list of what is wrong (14 CFR 43.11(b)). Fixing those is separate work: they quote it, and nothing is added without your approval.',
    ],
    ['MAJOR_REPAIR', null],
    [
      'PRE_BUY',
      'A pre-buy is not an FAA inspection. It covers what you and the mechanic agree it covers, and it approves nothing for return to service, so say what you want looked at. It is paid for whatever it finds.',
    ],
    [
      'FERRY_PERMIT',
      'The FAA issues a special flight permit, not the mechanic and not Quorvel (14 CFR 21.197, 21.199). You apply to your Flight Standards District Office. They usually ask for a mechanic to inspect the aircraft and enter in its logbook that it is safe for that one flight. The inspection is paid for whatever it finds, including when the answer is no.',
    ],
  ] as const)('notes %s with its text', (type, note) => {
    expect(workTypeNote(type)).toBe(note);
  });
});
