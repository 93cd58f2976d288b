// A stand-in for the vector-tile server on the loopback tile address: a TileJSON in the
// OpenMapTiles schema at /planet, every tile empty (204) and every glyph range empty. It counts
// what was asked of it so that flows can check the map's requests.
import { createServer, type Server } from 'node:http';
import { VECTOR_LAYERS } from '../tile-service/schema';

export interface TileServer {
  origin: string;
  requests: { tilejson: number; tiles: number; glyphs: number; other: string[] };
  stop(): Promise<void>;
}

export async function startTileServer(origin: string): Promise<TileServer> {
  const { hostname, port } = new URL(origin);
  const requests: TileServer['requests'] = { tilejson: 0, tiles: 0, glyphs: 0, other: [] };
  const server: Server = createServer((req, res) => {
    const path = new URL(req.url ?? '/', origin).pathname;
    const headers = { 'Access-Control-Allow-Origin': '*', 'Cache-Control': 'no-store' };
    if (req.method === 'OPTIONS') return void res.writeHead(204, headers).end();
    if (path === '/planet') {
      requests.tilejson++;
      res.writeHead(200, { ...headers, 'Content-Type': 'application/json' }).end(
        JSON.stringify({
          tilejson: '3.0.0',
          name: 'loopback planet',
          tiles: [`${origin}/planet/{z}/{x}/{y}.pbf`],
          minzoom: 0,
          maxzoom: 14,
          vector_layers: VECTOR_LAYERS.map(({ id }) => ({ id, fields: {} })),
        }),
      );
    } else if (/^\/planet\/\d+\/\d+\/\d+\.pbf$/.test(path)) {
      requests.tiles++;
      res.writeHead(204, headers).end();
    } else if (/^\/fonts\/[^/]+\/\d+-\d+\.pbf$/.test(path)) {
      requests.glyphs++;
      // An empty protocol buffer: a glyph range without glyphs.
      res.writeHead(200, { ...headers, 'Content-Type': 'application/x-protobuf' }).end();
    } else {
      requests.other.push(path);
      res.writeHead(404, headers).end();
    }
  });
  await new Promise<void>((ready, fail) => {
    server.once('error', fail);
    server.listen(Number(port), hostname, ready);
  });
  return {
    origin,
    requests,
    stop: () =>
      new Promise<void>((done) => {
        server.closeAllConnections();
        server.close(() => done());
      }),
  };
}
