// People for the desk: every account newest first with a cursor, one person's standing with
// contact details opened only by a code read out from their phone, the conversations they take
// part in, a message to them, their role.
import { DETAILS_OPEN_MS, joinedAt, newPhoneCode, PHONE_CODE_MS } from '../state/accountSupport';
import { record, refuseFields, text } from '../wire/checks';
import { byName, mechanicDesk } from '../state/deskViews';
import { data, HttpError } from '../wire/envelope';
import type { On, RouteGroup } from './router';
import type { Account, JobRecord } from '../state/seed';
import type { Role } from '../../src/core/api/records/account';
import type { Store } from '../state/model';
import { deskCaller, page } from './deskAccess';
import { auditDeskAction } from '../state/auditTrail';

export const PEOPLE_PAGE = 5;
const SUBJECT_MAX = 120;
const MESSAGE_MAX = 3000;

export const ROLE_WORDS: Readonly<Record<Role, string>> = {
  MECHANIC: 'Mechanic',
  OPERATOR: 'Operator',
  ADMIN: 'Dispatch',
  OWNER: 'Owner',
  DEVELOPER: 'Developer',
};

/** The roles the desk can hand out; a mechanic's standing follows their verification instead. */
const ASSIGNABLE: readonly Role[] = ['OPERATOR', 'ADMIN', 'DEVELOPER', 'OWNER'];

const nameIncomplete = (account: Account) => account.fullName.trim().split(/\s+/).length < 2;
const openKey = (desk: Account, person: Account) => `${desk.id}:${person.id}`;

function personOf(store: Store, id: string | undefined): Account {
  const account = id === undefined ? undefined : store.accountById(id);
  if (!account) throw new HttpError(404, 'not_found', 'There is no such person.');
  return account;
}

function personSummary(store: Store, account: Account) {
  return {
    id: account.id,
    name: account.fullName,
    roleLabel: ROLE_WORDS[account.role],
    sandbox: false,
    joined: joinedAt(store, account),
    nameIncomplete: nameIncomplete(account),
  };
}

/** Why the desk user may not change the person's role, or '' when they may. */
function accessRefusal(desk: Account, person: Account): string {
  if (desk.role !== 'OWNER') return 'Only the owner changes what people can do.';
  if (desk.id === person.id) return 'You cannot change your own access.';
  if (person.role === 'MECHANIC')
    return "A mechanic's standing follows their verification, on the overview's roster.";
  return '';
}

/** The number a person gave: a mechanic's on their application, an operator's on their latest post. */
function phoneOf(store: Store, account: Account): string | null {
  if (account.role === 'MECHANIC') return mechanicDesk(store, account).phone || null;
  const latest = store.state.jobs
    .filter((job) => job.postedBy === account.id)
    .reduce<JobRecord | null>(
      (newest, job) => (newest && newest.postedAt > job.postedAt ? newest : job),
      null,
    );
  return latest?.contact.phone || null;
}

function personProfile(store: Store, desk: Account, person: Account) {
  const openUntil = store.support.detailsOpen.get(openKey(desk, person)) ?? 0;
  const open = openUntil > store.now().getTime();
  const why = accessRefusal(desk, person);
  return {
    ...personSummary(store, person),
    role: person.role,
    mechanicStatus: person.mechanic?.verificationStatus ?? '',
    jobsPosted: store.state.jobs.filter((j) => j.postedBy === person.id).length,
    jobsWorked: store.state.jobs.filter((j) => j.mechanicId === person.id).length,
    details: open
      ? {
          email: person.email,
          emailConfirmed: true,
          phone: phoneOf(store, person),
          homeBase: person.mechanic?.homeBaseAirport ?? '',
          twoStep: person.twoStep,
        }
      : null,
    detailsOpenUntil: open ? new Date(openUntil).toISOString() : '',
    canSendCode: store.support.phoneApp.has(person.id),
    canMessage: true,
    messageDraft: nameIncomplete(person)
      ? {
          subject: 'Please add your last name',
          body:
            'Your account has no last name. Operators and the FAA records we check go by full names, ' +
            'so please add it under Settings, Account. Without it we cannot approve work or payouts.',
        }
      : null,
    access: {
      canChange: why === '',
      why,
      choices: why === '' ? ASSIGNABLE.map((role) => ({ role, label: ROLE_WORDS[role] })) : [],
    },
  };
}

/** Every account newest first, one person's standing, and the code that opens their contact details. */
function definePeople(on: On, store: Store): void {
  on('GET', '/admin/people', (ctx) => {
    deskCaller(ctx);
    const needle = (ctx.query.get('q') ?? '').trim().toLowerCase();
    const people = store.state.accounts
      .filter((a) => !needle || a.fullName.toLowerCase().includes(needle) || a.email.includes(needle))
      .map((a) => ({ account: a, joined: joinedAt(store, a) }))
      .sort((a, b) => b.joined.localeCompare(a.joined) || byName(a.account.fullName, b.account.fullName));
    const { rows, next } = page(people, ctx.query.get('cursor'), PEOPLE_PAGE, ({ account }) =>
      personSummary(store, account),
    );
    return data({ people: rows, next });
  });

  on('GET', '/admin/people/:id', (ctx) => {
    const desk = deskCaller(ctx);
    return data(personProfile(store, desk, personOf(store, ctx.params.id)));
  });

  on('POST', '/admin/people/:id/code', (ctx) => {
    const desk = deskCaller(ctx);
    const person = personOf(store, ctx.params.id);
    const key = openKey(desk, person);
    const code = record(ctx.body).code;
    const now = store.now().getTime();
    if (code === undefined) {
      if (!store.support.phoneApp.has(person.id))
        throw new HttpError(409, 'conflict', 'They have no phone signed in to the app.');
      store.support.phoneCodes.set(key, { code: newPhoneCode(), until: now + PHONE_CODE_MS });
      auditDeskAction(
        store,
        desk,
        { type: 'USER', user: person },
        'Support: code sent',
        'A code to open their contact details.',
      );
      return data({ message: 'A code is on its way to their phone. It works for 10 minutes.' });
    }
    const sent = store.support.phoneCodes.get(key);
    if (!sent || sent.until <= now || typeof code !== 'string' || code !== sent.code)
      throw new HttpError(
        400,
        'invalid_request',
        "That code didn't match. Send a new one if it has run out.",
      );
    store.support.phoneCodes.delete(key);
    store.support.detailsOpen.set(key, now + DETAILS_OPEN_MS);
    auditDeskAction(
      store,
      desk,
      { type: 'USER', user: person },
      'Support: contact details opened',
      'Opened with the code read back.',
    );
    return data({ message: 'Their details are open for 15 minutes.' });
  });
}

/** A message to one person, their role, and the conversations they take part in. */
function definePersonActions(on: On, store: Store): void {
  on('POST', '/admin/people/:id/message', (ctx) => {
    const desk = deskCaller(ctx);
    const person = personOf(store, ctx.params.id);
    const body = record(ctx.body);
    const subject = text(body, 'subject');
    const message = text(body, 'body');
    refuseFields({
      ...(!subject.trim() ? { subject: 'Give it a subject.' } : {}),
      ...(subject.length > SUBJECT_MAX ? { subject: 'Keep the subject under 120 characters.' } : {}),
      ...(!message.trim() ? { body: 'Write the message.' } : {}),
      ...(message.length > MESSAGE_MAX ? { body: 'Keep the message under 3,000 characters.' } : {}),
    });
    store.support.messages.push({
      personId: person.id,
      fromId: desk.id,
      subject,
      body: message,
      at: store.now().toISOString(),
    });
    auditDeskAction(store, desk, { type: 'USER', user: person }, 'Support: message sent', subject);
    return data({ message: `Sent to ${person.fullName}: an email and a notification on their phone.` });
  });

  on('POST', '/admin/people/:id/access', (ctx) => {
    const desk = deskCaller(ctx);
    const person = personOf(store, ctx.params.id);
    const why = accessRefusal(desk, person);
    if (why) throw new HttpError(403, 'forbidden', why);
    const role = record(ctx.body).role;
    if (!ASSIGNABLE.includes(role as Role))
      throw new HttpError(400, 'invalid_request', 'That is not a role.');
    const was = person.role;
    person.role = role as Role;
    auditDeskAction(
      store,
      desk,
      { type: 'USER', user: person },
      'Access changed',
      `${ROLE_WORDS[was]} to ${ROLE_WORDS[person.role]}.`,
      true,
    );
    return data({ message: `${person.fullName} is now: ${ROLE_WORDS[person.role]}.` });
  });

  on('GET', '/admin/conversations', (ctx) => {
    deskCaller(ctx);
    const person = personOf(store, ctx.query.get('userId') ?? undefined);
    const chats = store.state.jobs
      .filter((j) => j.mechanicId !== null && (j.postedBy === person.id || j.mechanicId === person.id))
      .filter((j) => j.messages.length > 0)
      .map((j) => {
        const last = j.messages.at(-1)!;
        return {
          jobId: j.id,
          tail: j.tail,
          airport: j.airport,
          operatorName: store.accountById(j.postedBy)?.fullName ?? '',
          mechanicName: (j.mechanicId && store.accountById(j.mechanicId)?.fullName) || null,
          count: j.messages.length,
          last: { senderRole: last.senderRole, senderName: last.senderName, body: last.body },
        };
      });
    return data(chats);
  });
}

export const deskPeopleRoutes: RouteGroup = {
  name: 'Desk people',
  define(on, store) {
    definePeople(on, store);
    definePersonActions(on, store);
  },
};
