import { useLayoutEffect, useState } from 'react';
import { act } from '@testing-library/react';
import { hydrateRoot, type Root } from 'react-dom/client';
import { renderToString } from 'react-dom/server';
import { afterEach, describe, expect, it } from 'vitest';
import { handOverFields, unhandedFields } from './takeOver';

/** A form of every kind of field the hand-over knows, showing the client's state of each. */
function Form() {
  const [name, setName] = useState('');
  const [note, setNote] = useState('');
  const [keep, setKeep] = useState(false);
  const [seat, setSeat] = useState('left');
  const [role, setRole] = useState('pilot');
  useLayoutEffect(() => handOverFields(document.getElementById('root')!), []);
  return (
    <form>
      <input aria-label="Name" value={name} onChange={(e) => setName(e.target.value)} />
      <textarea aria-label="Note" value={note} onChange={(e) => setNote(e.target.value)} />
      <input aria-label="Keep" type="checkbox" checked={keep} onChange={(e) => setKeep(e.target.checked)} />
      {['left', 'right'].map((side) => (
        <input
          key={side}
          aria-label={side}
          type="radio"
          name="seat"
          value={side}
          checked={seat === side}
          onChange={() => setSeat(side)}
        />
      ))}
      <select aria-label="Role" value={role} onChange={(e) => setRole(e.target.value)}>
        <option value="pilot">Pilot</option>
        <option value="owner">Owner</option>
      </select>
      <output>{JSON.stringify({ name, note, keep, seat, role })}</output>
    </form>
  );
}

describe('the hand-over of what the user did before the client came', () => {
  let root: Root | null = null;
  afterEach(() => {
    act(() => root?.unmount());
    root = null;
    document.body.innerHTML = '';
  });

  it('gives the client every kind of field as the user left it', () => {
    const page = document.createElement('div');
    page.id = 'root';
    page.innerHTML = renderToString(<Form />);
    document.body.append(page);
    const field = (label: string) => page.querySelector<HTMLInputElement>(`[aria-label="${label}"]`)!;
    // What the engine does with the user's typing and clicks before any script has the page.
    field('Name').value = 'Avery';
    (page.querySelector('textarea') as HTMLTextAreaElement).value = 'Left tyre';
    field('Keep').checked = true;
    field('right').checked = true;
    (page.querySelector('select') as HTMLSelectElement).value = 'owner';

    act(() => {
      root = hydrateRoot(page, <Form />);
    });

    expect(JSON.parse(page.querySelector('output')!.textContent!)).toEqual({
      name: 'Avery',
      note: 'Left tyre',
      keep: true,
      seat: 'right',
      role: 'owner',
    });
    expect(field('Keep').checked).toBe(true);
    expect(field('left').checked).toBe(false);
  });

  it.each([
    ['<form><input type="email" value=""/><input value=""/><textarea></textarea></form>', []],
    ['<input type="checkbox"/><input type="radio"/><select><option>a</option></select>', []],
    ['<input type="hidden" value="x"/><button type="submit">Go</button>', []],
    ['<input type="file"/>', ['<input type="file">']],
    ['<input type="range" value="3"/><input type="date"/>', ['<input type="range">', '<input type="date">']],
    ['<div contenteditable="true">x</div><p contenteditable="false">y</p>', ['<div contenteditable>']],
  ])('refuses to draw a picture with fields it cannot hand over: %s', (markup, refused) => {
    expect(unhandedFields(markup)).toEqual(refused);
  });
});
