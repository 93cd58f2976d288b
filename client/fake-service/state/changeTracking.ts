// Which rows of the store an answer changed, known without comparing the model: the routes are
// handed the store behind proxies that note every change as it is made, by the row it falls in,
// so that keeping the state in a file (persist.ts) writes only those rows, whatever the model's size.
//
// The store is laid out in slots, each a field of the store or of one of its rooms (a field that
// holds a plain object of collections: `state`, `desk`, …). A slot holding a Map is kept one row
// per entry, one holding a list one row per place in it, any other slot as one row. A change deep
// inside an entry (a job's photo confirmed) marks that entry's row; a slot given a new value, or a
// room, marks the slot (or each slot of the room) as changed whole.
//
// What it relies on: the model's records are plain data (objects, lists, Maps, Sets, dates, byte
// buffers) and a record sits in one row only; a record kept in two rows would be two records once
// the file is read back. Dates and byte buffers are never changed in place.
import type { Store } from './model';

export type SlotKind = 'field' | 'map' | 'list';

/** A slot of the store as kept, and what changed in it since the changes were last taken. */
export interface Slot {
  /** Its path in the store, joined by dots: `jobSides`, `state.jobs`. */
  readonly name: string;
  readonly path: readonly string[];
  readonly kind: SlotKind;
  /** Changed as a whole: given a new value, or a field slot changed anywhere. */
  whole: boolean;
  /** The entries (Map keys, or places in a list) changed, added or removed. */
  readonly keys: Set<unknown>;
  /** The Map keys added (put at the end of the Map's order) rather than changed in place. */
  readonly added: Set<unknown>;
  /** Counts the moves of a list's entries to other places (a removal, an insertion before them). */
  moves: number;
}

/** The row a record is in: its slot, and for a Map or a list its entry there. */
interface Place {
  readonly slot: Slot;
  key: unknown;
  /** In a list: the entry itself, and the slot's moves when `key` was its place. */
  readonly item: object | null;
  moves: number;
}

/** The store's fields that are how it was made, not what it holds. */
export const NOT_KEPT: ReadonlySet<string> = new Set(['now', 'seedName']);

const isPlain = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' &&
  value !== null &&
  !Array.isArray(value) &&
  [Object.prototype, null].includes(Object.getPrototypeOf(value));

const kindOf = (value: unknown): SlotKind =>
  value instanceof Map ? 'map' : Array.isArray(value) ? 'list' : 'field';

const isIndex = (prop: string | symbol): boolean => typeof prop === 'string' && /^(0|[1-9]\d*)$/.test(prop);

/** Each proxy's record, so that a proxy put back into the model is kept as the record itself. */
const records = new WeakMap<object, object>();

/** The record behind a value the tracker handed out, or the value itself. */
export function recordOf<T>(value: T): T {
  return typeof value === 'object' && value !== null
    ? ((records.get(value) as T | undefined) ?? value)
    : value;
}

type Members = Record<string | symbol, unknown>;

/**
 * The value as put into the model: the record behind a proxy, and a list made of handed-out
 * entries (a filter of a list) holding the entries themselves, so a list's entries are found in it.
 */
function own(value: unknown): unknown {
  const record = recordOf(value);
  if (Array.isArray(record)) for (let i = 0; i < record.length; i += 1) record[i] = recordOf(record[i]);
  return record;
}

export class ChangeTracker {
  /** The store as the routes are to use it: every change through it is noted. */
  readonly store: Store;
  /** The slots by name, in the order the store's fields were found. */
  private readonly slots = new Map<string, Slot>();
  /** The store's fields that are rooms. */
  private readonly rooms = new Set<string>();
  /** The proxy handed out for each record, and the row it was last reached in. */
  private readonly proxies = new WeakMap<object, { proxy: object; place: Place }>();
  /** The proxy handed out for each slot's Map or list. */
  private readonly slotProxies = new WeakMap<object, object>();

  constructor(readonly raw: Store) {
    for (const [name, value] of Object.entries(raw)) {
      if (NOT_KEPT.has(name) || typeof value === 'function') continue;
      if (isPlain(value)) {
        this.rooms.add(name);
        for (const [field, inner] of Object.entries(value)) this.slotAt([name, field], kindOf(inner));
      } else this.slotAt([name], kindOf(value));
    }
    this.store = new Proxy(raw, this.roomHandler([])) as Store;
    records.set(this.store, raw);
  }

  /** Every slot of the store. */
  layout(): readonly Slot[] {
    return [...this.slots.values()];
  }

  /** The slot's value in the store itself. */
  valueOf(slot: Slot): unknown {
    return slot.path.reduce<unknown>((at, field) => (at as Members)[field], this.raw);
  }

  /** Puts a value into the slot without noting it as a change (as read from the file). */
  putInto(slot: Slot, value: unknown): void {
    const room = slot.path.slice(0, -1).reduce<unknown>((at, field) => (at as Members)[field], this.raw);
    (room as Members)[slot.path.at(-1)!] = value;
  }

  /** Every slot as changed whole (a new file to fill). */
  markAll(): void {
    for (const slot of this.slots.values()) slot.whole = true;
  }

  /** The slots changed since the last call, each with what changed in it; forgets them. */
  takeChanges(): { slot: Slot; whole: boolean; keys: unknown[]; added: Set<unknown> }[] {
    const changes = [];
    for (const slot of this.slots.values()) {
      if (!slot.whole && slot.keys.size === 0) continue;
      changes.push({ slot, whole: slot.whole, keys: [...slot.keys], added: new Set(slot.added) });
      slot.whole = false;
      slot.keys.clear();
      slot.added.clear();
    }
    return changes;
  }

  private slotAt(path: readonly string[], kind: SlotKind): Slot {
    const name = path.join('.');
    let slot = this.slots.get(name);
    if (!slot) {
      slot = { name, path, kind, whole: false, keys: new Set(), added: new Set(), moves: 0 };
      this.slots.set(name, slot);
    }
    return slot;
  }

  /** Marks the row of the place as changed. */
  private mark(place: Place): void {
    const { slot } = place;
    if (slot.kind === 'field') slot.whole = true;
    else if (slot.kind === 'map') slot.keys.add(place.key);
    else {
      if (place.moves !== slot.moves) {
        // The entries moved since its place was known: found again (once, until the next move).
        place.key = (this.valueOf(slot) as object[]).indexOf(place.item!);
        place.moves = slot.moves;
      }
      if ((place.key as number) >= 0) slot.keys.add(place.key);
    }
  }

  /** The value as handed out from the place: a record behind its proxy, anything else as it is. */
  private wrap(value: unknown, place: Place): unknown {
    if (typeof value !== 'object' || value === null) return value;
    const record = recordOf(value);
    if (record instanceof Date || ArrayBuffer.isView(record)) return record;
    const known = this.proxies.get(record);
    if (known) {
      known.place = place;
      return known.proxy;
    }
    const entry = { proxy: record, place };
    const handler =
      record instanceof Map
        ? this.mapHandler(() => entry.place)
        : record instanceof Set
          ? this.setHandler(() => entry.place)
          : this.recordHandler(() => entry.place);
    entry.proxy = new Proxy(record, handler as ProxyHandler<object>);
    records.set(entry.proxy, record);
    this.proxies.set(record, entry);
    return entry.proxy;
  }

  /** The value of a slot as handed out: its Map or list behind a proxy that marks its entries. */
  private wrapSlot(slot: Slot, value: unknown): unknown {
    if (slot.kind === 'field') return this.wrap(value, { slot, key: null, item: null, moves: 0 });
    if (typeof value !== 'object' || value === null || kindOf(value) !== slot.kind) return value;
    let proxy = this.slotProxies.get(value);
    if (!proxy) {
      proxy =
        slot.kind === 'map'
          ? new Proxy(value as Map<unknown, unknown>, this.slotMapHandler(slot))
          : new Proxy(value as unknown[], this.listHandler(slot));
      records.set(proxy, value);
      this.slotProxies.set(value, proxy);
    }
    return proxy;
  }

  /** The store itself (an empty path) or one of its rooms: each field a slot. */
  private roomHandler(path: readonly string[]): ProxyHandler<object> {
    const slotOf = (prop: string | symbol, value: unknown): Slot | null => {
      if (typeof prop !== 'string' || (path.length === 0 && NOT_KEPT.has(prop))) return null;
      if (path.length === 0 && this.rooms.has(prop)) return null;
      if (typeof value === 'function') return null;
      return this.slotAt([...path, prop], this.slots.get([...path, prop].join('.'))?.kind ?? kindOf(value));
    };
    return {
      get: (target, prop, receiver) => {
        const value: unknown = Reflect.get(target, prop, receiver);
        if (path.length === 0 && typeof prop === 'string' && this.rooms.has(prop) && isPlain(value))
          return this.roomProxy(prop, value);
        const slot = slotOf(prop, value);
        return slot ? this.wrapSlot(slot, value) : value;
      },
      set: (target, prop, value: unknown) => {
        const record = own(value);
        (target as Members)[prop] = record;
        if (path.length === 0 && typeof prop === 'string' && this.rooms.has(prop)) {
          for (const slot of this.slots.values()) if (slot.path[0] === prop) slot.whole = true;
          if (isPlain(record))
            for (const [field, inner] of Object.entries(record))
              this.slotAt([prop, field], kindOf(inner)).whole = true;
        } else {
          const slot = slotOf(prop, record);
          if (slot) slot.whole = true;
        }
        return true;
      },
    };
  }

  private readonly roomProxies = new WeakMap<object, object>();

  private roomProxy(room: string, value: Record<string, unknown>): object {
    let proxy = this.roomProxies.get(value);
    if (!proxy) {
      proxy = new Proxy(value, this.roomHandler([room]));
      records.set(proxy, value);
      this.roomProxies.set(value, proxy);
    }
    return proxy;
  }

  /** A record (a plain object or a list) inside a row: any change to it marks the row. */
  private recordHandler(placeOf: () => Place): ProxyHandler<Members> {
    return {
      get: (target, prop, receiver) => {
        const value: unknown = Reflect.get(target, prop, receiver);
        return typeof value === 'object' && value !== null ? this.wrap(value, placeOf()) : value;
      },
      set: (target, prop, value: unknown) => {
        target[prop] = own(value);
        this.mark(placeOf());
        return true;
      },
      deleteProperty: (target, prop) => {
        delete target[prop];
        this.mark(placeOf());
        return true;
      },
      defineProperty: (target, prop, descriptor) => {
        this.mark(placeOf());
        return Reflect.defineProperty(target, prop, descriptor);
      },
    };
  }

  /** A Map as handed out: its values behind proxies, its changes told to `changed`. */
  private mapHandlerWith(
    placeOf: (key: unknown) => Place,
    changed: (key: unknown, added: boolean) => void,
  ): ProxyHandler<Map<unknown, unknown>> {
    const wrapped = (key: unknown, value: unknown) => this.wrap(value, placeOf(key));
    const proxyOf = (target: Map<unknown, unknown>) =>
      this.proxies.get(target)?.proxy ?? this.slotProxies.get(target)!;
    function* entries(target: Map<unknown, unknown>) {
      for (const [key, value] of target) yield [key, wrapped(key, value)];
    }
    const membersOf = (target: Map<unknown, unknown>): Members => ({
      get: (key: unknown) => wrapped(key, target.get(key)),
      has: (key: unknown) => target.has(key),
      keys: () => target.keys(),
      set: (key: unknown, value: unknown) => {
        const added = !target.has(key);
        target.set(key, own(value));
        changed(key, added);
        return proxyOf(target);
      },
      delete: (key: unknown) => {
        const had = target.delete(key);
        if (had) changed(key, false);
        return had;
      },
      clear: () => {
        for (const key of target.keys()) changed(key, false);
        target.clear();
      },
      forEach: (each: (value: unknown, key: unknown, map: object) => void, self?: unknown) =>
        target.forEach((value, key) => each.call(self, wrapped(key, value), key, proxyOf(target))),
      values: function* () {
        for (const [key, value] of target) yield wrapped(key, value);
      },
      entries: () => entries(target),
      [Symbol.iterator]: () => entries(target),
    });
    // One handler is made for each Map, so its members are made once, when first asked for.
    let members: Members | null = null;
    return {
      get: (target, prop) => {
        if (prop === 'size') return target.size;
        members ??= membersOf(target);
        if (Object.hasOwn(members, prop)) return members[prop];
        const value: unknown = Reflect.get(target, prop, target);
        return typeof value === 'function' ? (value as () => unknown).bind(target) : value;
      },
    };
  }

  /** A Map inside a row: any change marks the row. */
  private mapHandler(placeOf: () => Place): ProxyHandler<Map<unknown, unknown>> {
    return this.mapHandlerWith(placeOf, () => this.mark(placeOf()));
  }

  /** A slot's Map: each entry its own row, in the Map's order. */
  private slotMapHandler(slot: Slot): ProxyHandler<Map<unknown, unknown>> {
    return this.mapHandlerWith(
      (key) => ({ slot, key, item: null, moves: 0 }),
      (key, added) => {
        slot.keys.add(key);
        if (added) slot.added.add(key);
      },
    );
  }

  /** A Set inside a row (of plain values): any change marks the row. */
  private setHandler(placeOf: () => Place): ProxyHandler<Set<unknown>> {
    return {
      get: (target, prop) => {
        if (prop === 'size') return target.size;
        const changes: Members = {
          add: (value: unknown) => {
            target.add(recordOf(value));
            this.mark(placeOf());
            return this.proxies.get(target)!.proxy;
          },
          delete: (value: unknown) => {
            const had = target.delete(value);
            if (had) this.mark(placeOf());
            return had;
          },
          clear: () => {
            target.clear();
            this.mark(placeOf());
          },
        };
        if (prop in changes) return changes[prop];
        const value: unknown = Reflect.get(target, prop, target);
        return typeof value === 'function' ? (value as () => unknown).bind(target) : value;
      },
    };
  }

  /** A slot's list: each place its own row; an entry moved to another place is found again. */
  private listHandler(slot: Slot): ProxyHandler<unknown[]> {
    return {
      get: (target, prop, receiver) => {
        if (!isIndex(prop)) return Reflect.get(target, prop, receiver);
        const index = Number(prop);
        const value = target[index];
        if (typeof value !== 'object' || value === null) return value;
        const item = recordOf(value);
        const known = this.proxies.get(item);
        if (known && known.place.slot === slot && known.place.item === item) {
          // The same row as before: its place brought up to date rather than made anew.
          known.place.key = index;
          known.place.moves = slot.moves;
          return known.proxy;
        }
        return this.wrap(item, { slot, key: index, item, moves: slot.moves });
      },
      set: (target, prop, value: unknown) => {
        if (isIndex(prop)) {
          const index = Number(prop);
          const before = target[index];
          const record = own(value);
          target[index] = record;
          slot.keys.add(index);
          if (typeof before === 'object' && before !== null && recordOf(before) !== record) slot.moves += 1;
        } else if (prop === 'length') {
          const length = Number(value);
          for (let i = length; i < target.length; i += 1) slot.keys.add(i);
          if (length < target.length) slot.moves += 1;
          target.length = length;
        } else {
          (target as unknown as Members)[prop] = value;
          slot.whole = true;
        }
        return true;
      },
      deleteProperty: (target, prop) => {
        if (isIndex(prop)) slot.keys.add(Number(prop));
        else slot.whole = true;
        slot.moves += 1;
        delete (target as unknown as Members)[prop];
        return true;
      },
      defineProperty: (target, prop, descriptor) => {
        slot.whole = true;
        slot.moves += 1;
        return Reflect.defineProperty(target, prop, descriptor);
      },
    };
  }
}
