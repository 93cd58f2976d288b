// The vector-tile schema's layers as the base map offers them in its TileJSON.

/**
 * Every layer of the schema that the style draws, for the TileJSON: the two this base map fills,
 * with their fields, and the others empty (the map library refuses a style layer whose source
 * layer the TileJSON does not name).
 */
export const VECTOR_LAYERS = [
  { id: 'place', fields: { name: 'String', class: 'String', rank: 'Number' } },
  { id: 'aerodrome_label', fields: { name: 'String', class: 'String', icao: 'String', iata: 'String' } },
  ...[
    'water',
    'waterway',
    'landcover',
    'landuse',
    'park',
    'building',
    'aeroway',
    'transportation',
    'transportation_name',
  ].map((id) => ({ id, fields: {} })),
];
