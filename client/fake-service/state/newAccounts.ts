// Accounts made by the signed-out forms, from a body their rules have taken. A new account has not
// seen the tutorial; a new mechanic waits for dispatch's check, off duty, with no payouts set up.
import { randomUUID } from 'node:crypto';
import { airportByIdent } from './airports';
import { ratingsOf, serviceRadiusOf } from './accountForms';
import type { MechanicApplicationRequest } from '../../src/core/api/records/account';
import { text, type Untrusted } from '../wire/checks';
import { passwordHash } from './passwords';
import type { Account } from './seed';

/** How a new account's password is kept: a salted hash of its own unless told otherwise. */
type Hasher = (password: string) => string;

function newAccount(body: Record<string, unknown>, role: Account['role'], hash: Hasher): Account {
  return {
    id: `u-${randomUUID().slice(0, 8)}`,
    email: text(body, 'email').toLowerCase(),
    passwordHash: hash(String(body.password)),
    fullName: text(body, 'fullName'),
    role,
    twoStep: false,
    tutorialSeen: false,
    mechanic: null,
  };
}

export function operatorAccount(body: Record<string, unknown>): Account {
  return newAccount(body, 'OPERATOR', passwordHash);
}

export function mechanicAccount(
  body: Untrusted<MechanicApplicationRequest>,
  now: Date,
  hash: Hasher = passwordHash,
): Account {
  const airport = airportByIdent(text(body, 'homeBaseAirport'))!;
  const point = { latitude: airport.latitude, longitude: airport.longitude };
  return {
    ...newAccount(body, 'MECHANIC', hash),
    mechanic: {
      isAvailable: false,
      isSuspended: false,
      verificationStatus: 'PENDING',
      idVerification: 'UNVERIFIED',
      payouts: 'not_started',
      stripeOn: false,
      homeBaseAirport: airport.ident,
      homeBasePoint: point,
      alertBaseAirport: airport.ident,
      alertBasePoint: point,
      workingFromAirport: null,
      serviceRadius: serviceRadiusOf(text(body, 'serviceRadius'))!,
      shows: { lastName: true, homeBase: true, experience: true, phone: false },
    },
    application: {
      phone: text(body, 'phone'),
      certificateNumber: text(body, 'certificateNumber').toUpperCase(),
      ratings: ratingsOf(text(body, 'ratings'))!,
      yearsExperience: Number(text(body, 'yearsExperience')),
      isIA: body.isIA === true,
      insurance: {
        carrier: text(body, 'insuranceCarrier'),
        policyNumber: text(body, 'insurancePolicyNumber'),
        expiresAt: text(body, 'insuranceExpiresAt'),
        notes: text(body, 'insuranceNotes'),
      },
      appliedAt: now.toISOString(),
    },
  };
}
