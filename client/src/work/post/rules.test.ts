import { describe, expect, it } from 'vitest';
import {
  coveredOperationOf,
  FERRY_PERMIT_NOTE,
  INSPECTION_NOTE,
  isCoveredOperation,
  isSafetySensitive,
  offersEmergencyMaintenance,
  PRE_BUY_NOTE,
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
    ['ANNUAL', INSPECTION_NOTE],
    ['HUNDRED_HOUR', INSPECTION_NOTE],
    ['MAJOR_REPAIR', null],
    ['PRE_BUY', PRE_BUY_NOTE],
    ['FERRY_PERMIT', FERRY_PERMIT_NOTE],
  ] as const)('notes %s with its text', (type, note) => {
    expect(workTypeNote(type)).toBe(note);
  });
});
