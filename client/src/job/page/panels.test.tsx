import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, onTestFinished, vi } from 'vitest';
import { errorResponse } from '../../../test/fakeFetch';
import { clientFixture, jobFixture, pictureFile } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import { ChatEntry } from '../conversation/ChatEntry';
import { IncidentReports } from './IncidentReports';
import { JobPhotos } from './JobPhotos';
import type { JobPhoto } from '../../core/api/records/job';
import { formatDateTime } from '../../ui/format/time';

// Each photo says when it was added: how many photos a poll drew is how often this was asked.
vi.mock('../../ui/format/time', async (actual) => {
  const real = await actual<typeof import('../../ui/format/time')>();
  return { ...real, formatDateTime: vi.fn(real.formatDateTime) };
});

const photo = (id: string, fields: Partial<JobPhoto> = {}): JobPhoto => ({
  id,
  // The loopback build's object-storage host.
  url: `https://files.localhost/${id}.jpg`,
  caption: null,
  uploadedByName: 'Omar Operator',
  uploadedByRole: 'OPERATOR',
  at: '2026-12-16T16:00:00.000Z',
  ...fields,
});

function api(routes: RouteAnswers) {
  const { fetch, calls } = routeFetch(routes);
  return { api: clientFixture(fetch).api, calls };
}

describe('JobPhotos and the viewer', () => {
  it('draws nothing for a viewer who cannot add and has no photos, and "Loading…" before the list', async () => {
    let answer!: () => void;
    const { api: client } = api({
      'GET /jobs/j/photos': () => new Promise((resolve) => (answer = () => resolve(ok([])()))),
    });
    const { container } = render(<JobPhotos api={client} jobId="j" canAdd={false} hint="Hint" />);
    expect(screen.getByText('Loading…')).toBeInTheDocument();
    answer();
    await waitFor(() => expect(container).toBeEmptyDOMElement());
  });

  it('opens the viewer on a photo, steps around the viewable ones and closes on Escape', async () => {
    const user = userEvent.setup();
    const photos = [photo('a', { caption: 'Left magneto' }), photo('b', { url: null }), photo('c')];
    const { api: client } = api({ 'GET /jobs/j/photos': ok(photos) });
    render(<JobPhotos api={client} jobId="j" canAdd={false} hint="Hint" />);
    expect(await screen.findByText('Photo unavailable')).toBeInTheDocument();
    // Each photo is named by its place among those that can be shown, and its caption or adder.
    expect(screen.getByRole('button', { name: 'Photo 1 of 2: Left magneto' })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Photo 2 of 2, added by Omar Operator' }));
    const viewer = screen.getByRole('dialog', { name: 'Photo 2 of 2, added by Omar Operator' });
    expect(viewer).toHaveTextContent('2 of 2 · Operator');
    expect(screen.getByRole('button', { name: 'Close' })).toHaveFocus();
    const told = viewer.querySelector('[aria-live="polite"]')!;
    expect(told).toHaveTextContent(/^$/);
    await user.keyboard('{ArrowRight}');
    expect(viewer).toHaveTextContent('1 of 2 · Operator');
    expect(viewer).toHaveTextContent('Left magneto');
    expect(viewer).toHaveAccessibleName('Photo 1 of 2: Left magneto');
    expect(told).toHaveTextContent('Photo 1 of 2: Left magneto');
    await user.click(screen.getByRole('button', { name: 'Previous photo' }));
    expect(viewer).toHaveTextContent('2 of 2');
    expect(told).toHaveTextContent('Photo 2 of 2, added by Omar Operator');
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('shows a photo of any host but the object-storage one, or over http, as unavailable', async () => {
    const photos = [
      photo('a', { url: 'https://tracker.example/pixel.gif?user=42' }),
      photo('b', { url: 'http://files.localhost/b.jpg' }),
      photo('c'),
    ];
    const { api: client } = api({ 'GET /jobs/j/photos': ok(photos) });
    const { container } = render(<JobPhotos api={client} jobId="j" canAdd={false} hint="Hint" />);
    expect(await screen.findAllByText('Photo unavailable')).toHaveLength(2);
    expect([...container.querySelectorAll('img')].map((img) => img.getAttribute('src'))).toEqual([
      'https://files.localhost/c.jpg',
    ]);
  });

  it('offers the arrival photo until one captioned "At the aircraft" is listed, and uploads with that caption', async () => {
    const user = userEvent.setup();
    const listed: JobPhoto[] = [];
    const { fetch, calls } = routeFetch({
      'GET /jobs/j/photos': () => ok([...listed])(),
      'POST /jobs/j/photos': ok({
        uploadUrl: 'https://files.example.com/up/1',
        contentType: 'image/jpeg',
        photoId: 'p1',
      }),
      'PATCH /jobs/j/photos': () => {
        listed.push(photo('p1', { caption: 'At the aircraft', uploadedByRole: 'MECHANIC' }));
        return ok(null)();
      },
    });
    // The file goes to object storage, not to the service.
    const fetchUpload = vi.fn();
    const client = clientFixture((url, init) => {
      if (url.startsWith('https://files.example.com/up/')) {
        fetchUpload(init?.headers);
        return Promise.resolve(new Response(null, { status: 200 }));
      }
      return fetch(url, init);
    }).api;
    render(<JobPhotos api={client} jobId="j" canAdd hint="Hint" askArrival />);
    await screen.findByText('No photos yet.');
    screen.getByRole('button', { name: 'Take the arrival photo' }).focus();
    const file = pictureFile('image/jpeg', 'arrival.jpg');
    await user.upload(screen.getByLabelText('Arrival photo'), file);
    await screen.findByRole('button', { name: 'Photo 1 of 1: At the aircraft' });
    expect(JSON.parse(calls.find((c) => c.method === 'POST')?.body ?? '{}')).toEqual({
      contentType: 'image/jpeg',
      sizeBytes: 8,
      caption: 'At the aircraft',
    });
    expect(fetchUpload).toHaveBeenCalledWith({ 'Content-Type': 'image/jpeg' });
    expect(screen.queryByRole('button', { name: 'Take the arrival photo' })).not.toBeInTheDocument();
    // The upload is read out, and the photo that replaced the prompt has the focus.
    expect(screen.getByText('Photo added.')).toHaveAttribute('role', 'status');
    await waitFor(() =>
      expect(screen.getByRole('button', { name: 'Photo 1 of 1: At the aircraft' })).toHaveFocus(),
    );
  });

  it.each([
    ['offline', () => 'offline' as const, 'The upload did not finish. Check your signal and try again.'],
    [
      'refused',
      () => errorResponse(413, 'too_large', 'That photo is too large.'),
      'That photo is too large.',
    ],
  ])('an upload that fails (%s) says so', async (_, failure, text) => {
    const user = userEvent.setup();
    const { api: client } = api({ 'GET /jobs/j/photos': ok([]), 'POST /jobs/j/photos': failure });
    render(<JobPhotos api={client} jobId="j" canAdd hint="Hint" />);
    await screen.findByText('No photos yet.');
    await user.upload(screen.getByLabelText('Photo to add'), pictureFile('image/png', 'a.png'));
    expect(await screen.findByRole('alert')).toHaveTextContent(text);
    expect(screen.getByLabelText<HTMLInputElement>('Photo to add').value).toBe('');
  });
});

describe('JobPhotos across polls of the job', () => {
  it('reads the list again with each poll, draws nothing when nothing is new, and only the new photo when one is', async () => {
    let photos = [photo('a'), photo('b')];
    const { api: client, calls } = api({ 'GET /jobs/j/photos': () => ok(photos)() });
    const shown = (polled: object) => (
      <JobPhotos api={client} jobId="j" canAdd={false} hint="Hint" polled={polled} />
    );
    const { rerender, container } = render(shown({}));
    await screen.findAllByRole('img');
    const images = [...container.querySelectorAll('img')];
    vi.mocked(formatDateTime).mockClear();

    photos = [photo('a'), photo('b')];
    rerender(shown({}));
    await waitFor(() => expect(calls.filter((c) => c.url.endsWith('/photos'))).toHaveLength(2));
    // The answer lands in the same turn as the request's answer is read.
    await act(async () => {});
    expect(formatDateTime).not.toHaveBeenCalled();
    expect([...container.querySelectorAll('img')]).toEqual(images);

    photos = [photo('a'), photo('b'), photo('c', { caption: 'Nose gear' })];
    rerender(shown({}));
    expect(await screen.findByRole('button', { name: 'Photo 3 of 3: Nose gear' })).toBeInTheDocument();
    expect(container.querySelectorAll('img')[0]).toBe(images[0]);
  });

  it('draws a long list only where it is seen, each photo with its place in the list and among those shown', async () => {
    const many = Array.from({ length: 5_000 }, (_, i) =>
      photo(`p${i}`, i === 0 ? { url: null } : { caption: `Panel ${i}` }),
    );
    const { api: client } = api({ 'GET /jobs/j/photos': ok(many) });
    // Three photos a row, as a wide window lays them out.
    const columns = document.head.appendChild(document.createElement('style'));
    columns.textContent = '.photos { display: grid; grid-template-columns: 1fr 1fr 1fr; }';
    onTestFinished(() => columns.remove());
    render(<JobPhotos api={client} jobId="j" canAdd={false} hint="Hint" />);
    const list = await screen.findByRole('list');
    const items = within(list).getAllByRole('listitem');
    expect(items.length).toBeLessThan(40);
    expect(items.length % 3).toBe(0);
    expect(items.map((item) => item.getAttribute('aria-posinset'))).toEqual(
      items.map((_, i) => String(i + 1)),
    );
    expect(items[0]).toHaveAttribute('aria-posinset', '1');
    expect(items[1]).toHaveAttribute('aria-setsize', '5000');
    expect(within(items[0]).getByText('Photo unavailable')).toBeInTheDocument();
    expect(within(items[1]).getByRole('button', { name: 'Photo 1 of 4999: Panel 1' })).toBeInTheDocument();
  });

  it('says in an alert line that the photos could not be loaded', async () => {
    const { api: client } = api({ 'GET /jobs/j/photos': () => errorResponse(500, 'internal', 'Down.') });
    render(<JobPhotos api={client} jobId="j" canAdd={false} hint="Hint" />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Photos could not be loaded.');
  });
});

describe('IncidentReports', () => {
  it('sends only with a category and 20 characters, then confirms for the rest of the visit', async () => {
    const user = userEvent.setup();
    const filed: unknown[] = [];
    const { api: client, calls } = api({
      'GET /jobs/j/incidents': () =>
        ok(
          filed.map((body, i) => ({
            id: `i${i}`,
            ...(body as object),
            status: 'OPEN',
            at: '2026-12-16T16:00:00.000Z',
          })),
        )(),
      'POST /jobs/j/incidents': (request) => {
        filed.push(JSON.parse(request.body ?? '{}'));
        return ok(null)();
      },
    });
    render(<IncidentReports api={client} jobId="j" />);
    await user.click(screen.getByRole('button', { name: 'Something wrong with this job? Tell dispatch' }));
    const send = screen.getByRole('button', { name: 'Send to dispatch' });
    // The advice under the field describes it; the name is the label alone.
    expect(
      screen.getByRole('textbox', { name: 'What happened?', description: /^Be specific\./ }),
    ).toBeInTheDocument();
    await user.type(screen.getByRole('textbox', { name: /What happened\?/ }), `  ${'x'.repeat(19)}  `);
    await user.click(screen.getByRole('radio', { name: 'Safety of the aircraft or the work' }));
    // The submit waits in the tab order, saying what it waits for; a press meanwhile sends nothing.
    expect(send).toHaveAttribute('aria-disabled', 'true');
    expect(send).toHaveAccessibleDescription('Write at least 20 characters to send it.');
    await user.click(send);
    expect(calls.some((c) => c.method === 'POST')).toBe(false);
    await user.type(screen.getByRole('textbox', { name: /What happened\?/ }), 'y');
    expect(send).not.toHaveAttribute('aria-disabled');
    await user.click(send);
    expect(await screen.findByText('Reported. Dispatch has it.')).toBeInTheDocument();
    expect(JSON.parse(calls.find((c) => c.method === 'POST')?.body ?? '{}')).toEqual({
      category: 'SAFETY',
      description: `${'x'.repeat(19)}  y`,
    });
    expect(await screen.findByText(/^Safety of the aircraft or the work · .* · Open$/)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /Tell dispatch/ })).not.toBeInTheDocument();
  });
});

describe('ChatEntry', () => {
  it.each([
    ['ADMIN', [], 'Operator and mechanic', 'Message the operator and mechanic'],
    ['MECHANIC', [], 'Omar Operator', 'Message Omar Operator'],
    [
      'OPERATOR',
      [{ id: 'p', senderRole: 'YOU', senderName: 'You', body: 'On the ramp', at: '', pending: true }],
      'Mia Torres',
      'You: On the ramp',
    ],
  ] as const)('for %s reads its name and last line', (role, messages, name, last) => {
    const job = jobFixture({
      contact: { name: 'Omar Operator' },
      mechanic: { id: 'm', fullName: 'Mia Torres' },
      messages: [...messages],
    });
    render(<ChatEntry job={job} role={role} onOpen={() => {}} />);
    expect(screen.getByText(name)).toBeInTheDocument();
    expect(screen.getByText(last)).toBeInTheDocument();
  });
});
