// Label glyphs for the map: one range of 256 code points of a font, drawn as signed distance
// fields at 24 pixels with a 3-pixel border and packed as the glyph protocol buffer that the map
// library reads ({fontstack: name, range, glyph: id, bitmap, width, height, left, top, advance}).
// The outlines come from the font file; each pixel's value is its distance to the nearest edge,
// inside or out, mapped so that the edge itself reads 191 of 255 (a radius of 8 pixels, a cutoff
// of a quarter), as the library's shader expects.
import opentype, { type Font, type PathCommand } from 'opentype.js';
import { PbfWriter } from 'pbf';

/** The size glyphs are drawn at, their border and the distance field's reach, in pixels. */
export const GLYPH_SIZE = 24;
export const GLYPH_BORDER = 3;
const RADIUS = 8;
const CUTOFF = 0.25;
/** From the top of a glyph's box to the line the library sets text on, at GLYPH_SIZE. */
const ASCENT = 26;

type Segment = [number, number, number, number];

/** The outline as straight segments, curves cut into short pieces; y grows downwards. */
function segmentsOf(commands: PathCommand[]): Segment[] {
  const out: Segment[] = [];
  let [x, y, startX, startY] = [0, 0, 0, 0];
  const lineTo = (nx: number, ny: number) => {
    if (nx !== x || ny !== y) out.push([x, y, nx, ny]);
    [x, y] = [nx, ny];
  };
  for (const c of commands) {
    if (c.type === 'M') {
      [x, y, startX, startY] = [c.x!, c.y!, c.x!, c.y!];
    } else if (c.type === 'L') {
      lineTo(c.x!, c.y!);
    } else if (c.type === 'Q') {
      const [x0, y0] = [x, y];
      for (let i = 1; i <= 8; i++) {
        const t = i / 8;
        const u = 1 - t;
        lineTo(u * u * x0 + 2 * u * t * c.x1! + t * t * c.x!, u * u * y0 + 2 * u * t * c.y1! + t * t * c.y!);
      }
    } else if (c.type === 'C') {
      const [x0, y0] = [x, y];
      for (let i = 1; i <= 12; i++) {
        const t = i / 12;
        const u = 1 - t;
        lineTo(
          u * u * u * x0 + 3 * u * u * t * c.x1! + 3 * u * t * t * c.x2! + t * t * t * c.x!,
          u * u * u * y0 + 3 * u * u * t * c.y1! + 3 * u * t * t * c.y2! + t * t * t * c.y!,
        );
      }
    } else lineTo(startX, startY);
  }
  return out;
}

function distanceToSegment(px: number, py: number, [ax, ay, bx, by]: Segment): number {
  const [dx, dy] = [bx - ax, by - ay];
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

/** Non-zero winding: inside when the outline winds round the point. */
function inside(px: number, py: number, segments: Segment[]): boolean {
  let winding = 0;
  for (const [ax, ay, bx, by] of segments) {
    if (ay <= py ? by > py : by <= py) {
      const cross = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
      if (by > ay ? cross > 0 : cross < 0) winding += by > ay ? 1 : -1;
    }
  }
  return winding !== 0;
}

export interface GlyphBitmap {
  id: number;
  bitmap: Uint8Array;
  width: number;
  height: number;
  left: number;
  top: number;
  advance: number;
}

/** One character's distance field and metrics; null when the font has no glyph for it. */
export function drawGlyph(font: Font, codePoint: number): GlyphBitmap | null {
  const glyph = font.charToGlyph(String.fromCodePoint(codePoint));
  if (!glyph || glyph.index === 0) return null;
  const advance = Math.round(((glyph.advanceWidth ?? 0) * GLYPH_SIZE) / font.unitsPerEm);
  const segments = segmentsOf(glyph.getPath(0, 0, GLYPH_SIZE).commands);
  if (segments.length === 0) {
    return { id: codePoint, bitmap: new Uint8Array(0), width: 0, height: 0, left: 0, top: -ASCENT, advance };
  }
  const xs = segments.flatMap(([ax, , bx]) => [ax, bx]);
  const ys = segments.flatMap(([, ay, , by]) => [ay, by]);
  const left = Math.floor(Math.min(...xs));
  const topEdge = Math.floor(Math.min(...ys));
  const width = Math.ceil(Math.max(...xs)) - left;
  const height = Math.ceil(Math.max(...ys)) - topEdge;
  const [w, h] = [width + 2 * GLYPH_BORDER, height + 2 * GLYPH_BORDER];
  const bitmap = new Uint8Array(w * h);
  for (let row = 0; row < h; row++) {
    const py = topEdge - GLYPH_BORDER + row + 0.5;
    for (let col = 0; col < w; col++) {
      const px = left - GLYPH_BORDER + col + 0.5;
      let nearest = Infinity;
      for (const s of segments) nearest = Math.min(nearest, distanceToSegment(px, py, s));
      const signed = inside(px, py, segments) ? -nearest : nearest;
      bitmap[row * w + col] = Math.max(0, Math.min(255, Math.round(255 - 255 * (signed / RADIUS + CUTOFF))));
    }
  }
  // The path's y grows downwards from the baseline, so its top edge is minus the glyph's height
  // above it.
  return { id: codePoint, bitmap, width, height, left, top: -topEdge - ASCENT, advance };
}

/** The protocol buffer of one range (start a multiple of 256) of the font, named as its stack. */
export function glyphRange(font: Font, stack: string, start: number): Uint8Array {
  const pbf = new PbfWriter();
  pbf.writeMessage(
    1,
    (_: unknown, out: PbfWriter) => {
      out.writeStringField(1, stack);
      out.writeStringField(2, `${start}-${start + 255}`);
      for (let codePoint = start; codePoint <= start + 255; codePoint++) {
        const glyph = drawGlyph(font, codePoint);
        if (!glyph) continue;
        out.writeMessage(
          3,
          (g: GlyphBitmap, o: PbfWriter) => {
            o.writeVarintField(1, g.id);
            if (g.bitmap.length > 0) o.writeBytesField(2, g.bitmap);
            o.writeVarintField(3, g.width);
            o.writeVarintField(4, g.height);
            o.writeSVarintField(5, g.left);
            o.writeSVarintField(6, g.top);
            o.writeVarintField(7, g.advance);
          },
          glyph,
        );
      }
    },
    null,
  );
  return pbf.finish();
}

/** Reads a font file (TrueType, OpenType or WOFF). */
export function readFont(bytes: Uint8Array): Font {
  return opentype.parse(
    bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer,
  );
}
