// The desk's casework: problem reports filed on jobs (marked as being looked at, closed with a
// note), the questions sent from the help pages (answered by e-mail or set aside) and the
// mechanics' levels (Elite requests decided, level changes checked again or marked read). Desk
// accounts only, as every desk address.
import { randomUUID } from 'node:crypto';
import { record, refuseFields, requestBody, text } from '../wire/checks';
import type { FaqReply } from '../../src/core/api/records/deskCasework';
import {
  checkPerks,
  MAIL_REFUSED_DOMAIN,
  allReports,
  openReports,
  type FiledReport,
} from '../state/deskCases';
import { data, HttpError } from '../wire/envelope';
import { auditDeskAction } from '../state/auditTrail';
import { standingOf } from '../state/standing';
import type { On, RouteGroup } from './router';
import type { IncidentRecord, QuestionRecord, Store } from '../state/model';
import { deskCaller } from './deskAccess';

/** The most open reports one answer lists, oldest first; and how many closed ones it lists. */
export const OPEN_REPORTS_LISTED = 25;
const CLOSED_REPORTS_LISTED = 10;
const DONE_QUESTIONS_LISTED = 10;
const REPORT_NOTE_MAX = 2000;
const ANSWER_MAX = 4000;

const CATEGORY_WORDS: Readonly<Record<string, string>> = {
  SAFETY: 'Safety',
  CONDUCT: 'Conduct',
  PAYMENT: 'Payment',
  OTHER: 'Other',
};

const STATUS_WORDS: Readonly<Record<IncidentRecord['status'], string>> = {
  OPEN: 'Open',
  ACKNOWLEDGED: 'Being looked at',
  CLOSED: 'Closed',
};

function deskReport(store: Store, { job, incident }: FiledReport) {
  const reporter = store.accountById(incident.reportedBy);
  const outcome = store.cases.outcomes.get(incident.id);
  return {
    id: incident.id,
    jobId: job.id,
    tail: job.tail,
    airport: job.airport,
    category: CATEGORY_WORDS[incident.category] ?? incident.category,
    safety: incident.category === 'SAFETY',
    description: incident.description,
    reporter: reporter ? { name: reporter.fullName, role: reporter.role, email: reporter.email } : null,
    createdAt: incident.at,
    status: incident.status,
    statusLabel: STATUS_WORDS[incident.status],
    resolvedAt: outcome?.resolvedAt ?? null,
    resolutionNote: outcome?.note ?? '',
  };
}

function reportById(store: Store, id: string | undefined): IncidentRecord {
  const found = allReports(store).find((r) => r.incident.id === id);
  if (!found) throw new HttpError(404, 'not_found', 'There is no such report.');
  return found.incident;
}

function faqQuestion({ emailed: _emailed, ...question }: QuestionRecord) {
  return question;
}

function openQuestion(store: Store, id: string | undefined): QuestionRecord {
  const question = store.cases.questions.find((q) => q.id === id);
  if (!question) throw new HttpError(404, 'not_found', 'There is no such question.');
  if (question.status !== 'OPEN') throw new HttpError(409, 'conflict', 'This question was handled already.');
  return question;
}

const mechanicName = (store: Store, id: string) => store.accountById(id)?.fullName ?? 'A deleted account';

/** Problem reports filed on jobs: the open ones listed, one marked as being looked at or closed. */
function defineProblemReports(on: On, store: Store): void {
  on('GET', '/admin/incidents', (ctx) => {
    deskCaller(ctx);
    const resolvedAt = (r: FiledReport) => store.cases.outcomes.get(r.incident.id)?.resolvedAt ?? '';
    const closed = allReports(store)
      .filter((r) => r.incident.status === 'CLOSED')
      .sort((a, b) => resolvedAt(b).localeCompare(resolvedAt(a)))
      .slice(0, CLOSED_REPORTS_LISTED)
      .map((r) => deskReport(store, r));
    return data({
      open: openReports(store)
        .slice(0, OPEN_REPORTS_LISTED)
        .map((r) => deskReport(store, r)),
      closed,
      limits: { open: OPEN_REPORTS_LISTED },
    });
  });

  on('POST', '/admin/incidents/:id', (ctx) => {
    const admin = deskCaller(ctx);
    const incident = reportById(store, ctx.params.id);
    const body = record(ctx.body);
    const note = typeof body.note === 'string' ? body.note : '';
    if (note.length > REPORT_NOTE_MAX) refuseFields({ note: 'Keep the note under 2,000 characters.' });
    if (incident.status === 'CLOSED') throw new HttpError(409, 'conflict', 'This report is closed already.');
    const auditReport = (label: string, summary: string) =>
      auditDeskAction(store, admin, { type: 'REPORT', id: incident.id, label: null }, label, summary);
    if (body.status === 'ACKNOWLEDGED') {
      if (incident.status !== 'OPEN')
        throw new HttpError(409, 'conflict', 'Somebody is looking at this report already.');
      incident.status = 'ACKNOWLEDGED';
      if (note.trim()) store.cases.outcomes.set(incident.id, { resolvedAt: null, note });
      auditReport('Problem report taken up', note.trim() || 'Being looked at.');
    } else if (body.status === 'CLOSED') {
      if (!note.trim()) refuseFields({ note: 'Say what you concluded before closing the report.' });
      incident.status = 'CLOSED';
      store.cases.outcomes.set(incident.id, { resolvedAt: store.now().toISOString(), note });
      auditReport('Problem report closed', note.trim());
    } else {
      throw new HttpError(400, 'invalid_request', 'A report is marked ACKNOWLEDGED or CLOSED.');
    }
    return data(null);
  });
}

/** Questions sent from the help pages: listed, answered by e-mail or set aside. */
function defineHelpQuestions(on: On, store: Store): void {
  on('GET', '/admin/questions', (ctx) => {
    deskCaller(ctx);
    const questions = store.cases.questions;
    return data({
      open: questions
        .filter((q) => q.status === 'OPEN')
        .sort((a, b) => a.createdAt.localeCompare(b.createdAt))
        .map(faqQuestion),
      done: questions
        .filter((q) => q.status !== 'OPEN')
        .sort((a, b) => (b.answeredAt ?? '').localeCompare(a.answeredAt ?? ''))
        .slice(0, DONE_QUESTIONS_LISTED)
        .map(faqQuestion),
    });
  });

  on('POST', '/admin/questions/:id', (ctx) => {
    const admin = deskCaller(ctx);
    const question = openQuestion(store, ctx.params.id);
    const body = requestBody<FaqReply>(ctx.body);
    const target = { type: 'QUESTION', id: question.id, label: question.email || null };
    if (body.dismiss === true) {
      Object.assign(question, { status: 'DISMISSED', answeredAt: store.now().toISOString() });
      auditDeskAction(store, admin, target, 'Question set aside', 'Set aside without an answer.');
      return data({ emailed: false });
    }
    const answer = text(body, 'answer');
    if (!answer.trim()) refuseFields({ answer: 'Write the answer first.' });
    if (answer.length > ANSWER_MAX) refuseFields({ answer: 'Keep the answer under 4,000 characters.' });
    if (!question.email)
      throw new HttpError(409, 'conflict', 'They left no address, so there is nowhere to send an answer.');
    // The answer is kept whether or not the mail goes out.
    const emailed = !question.email.toLowerCase().endsWith(`@${MAIL_REFUSED_DOMAIN}`);
    Object.assign(question, { status: 'ANSWERED', answer, answeredAt: store.now().toISOString(), emailed });
    auditDeskAction(
      store,
      admin,
      target,
      'Question answered',
      emailed ? 'Answered by e-mail.' : 'Answered; the e-mail could not be sent.',
    );
    return data({ emailed });
  });
}

/** The mechanics' levels: Elite requests decided, level changes checked again or marked read. */
function defineLevelDecisions(on: On, store: Store): void {
  on('GET', '/admin/levels', (ctx) => {
    deskCaller(ctx);
    const requests = [...store.cases.eliteRequests]
      .sort((a, b) => a[1].localeCompare(b[1]))
      .map(([mechanicId, requestedAt]) => {
        const standing = standingOf(store, mechanicId);
        return {
          mechanicId,
          name: mechanicName(store, mechanicId),
          level: standing.rung.level,
          jobs: standing.jobs,
          avgRating: standing.avgRating,
          requestedAt,
        };
      });
    const changes = [...store.cases.levelChanges]
      .sort((a, b) => b.at.localeCompare(a.at))
      .map(({ mechanicId, fault: _fault, ...change }) => ({
        ...change,
        name: mechanicName(store, mechanicId),
      }));
    return data({ requests, changes });
  });

  on('POST', '/admin/levels/elite/:id', (ctx) => {
    const admin = deskCaller(ctx);
    const id = ctx.params.id!;
    if (!store.cases.eliteRequests.has(id))
      throw new HttpError(404, 'not_found', 'This mechanic is not asking for Elite.');
    const approve = record(ctx.body).approve;
    if (typeof approve !== 'boolean') throw new HttpError(400, 'invalid_request', 'Approve or not.');
    store.cases.eliteRequests.delete(id);
    if (approve) {
      store.cases.levelChanges.push({
        id: `lc-${randomUUID().slice(0, 8)}`,
        mechanicId: id,
        from: standingOf(store, id).rung.level,
        to: 'ELITE',
        at: store.now().toISOString(),
        perksOk: null,
        perksDetail: '',
        seen: false,
        fault: null,
      });
      store.cases.levels.set(id, 'ELITE');
    }
    const mechanic = store.accountById(id);
    if (mechanic)
      auditDeskAction(
        store,
        admin,
        { type: 'MECHANIC', mechanic },
        approve ? 'Elite approved' : 'Elite declined',
        approve ? 'Made Elite; the perks are being checked.' : 'Stays at their level.',
      );
    return data({ ok: true });
  });

  on('POST', '/admin/levels/changes/:id', (ctx) => {
    deskCaller(ctx);
    const change = store.cases.levelChanges.find((c) => c.id === ctx.params.id);
    if (!change) throw new HttpError(404, 'not_found', 'There is no such level change.');
    const action = record(ctx.body).action;
    if (action === 'recheck') {
      checkPerks(change);
      return data({ check: { ok: change.perksOk } });
    }
    if (action === 'seen') {
      change.seen = true;
      return data({ ok: true });
    }
    throw new HttpError(400, 'invalid_request', 'The action is recheck or seen.');
  });
}

export const deskCaseRoutes: RouteGroup = {
  name: 'Desk reports, questions and levels',
  define(on, store) {
    defineProblemReports(on, store);
    defineHelpQuestions(on, store);
    defineLevelDecisions(on, store);
  },
};
