// A radar-like drawing with the aircraft at its centre and the mechanic's dot at their bearing.
import { useId } from 'react';
import type { GeoPoint } from '../../core/location/position';
import { RADAR_SIZE, radarDot } from './mapMath';

export interface RadarProps {
  aircraft: GeoPoint;
  mechanic: GeoPoint;
  /** The distance in miles, as shown beside the drawing. */
  miles: number;
  airport: string;
  first: string;
}

const C = RADAR_SIZE / 2;

export function Radar({ aircraft, mechanic, miles, airport, first }: RadarProps) {
  const { x, y, scale } = radarDot(aircraft, mechanic, miles);
  const gradient = `radar-wash-${useId().replace(/[^a-zA-Z0-9_-]/g, '')}`;
  return (
    <svg
      className="radar"
      viewBox={`0 0 ${RADAR_SIZE} ${RADAR_SIZE}`}
      role="img"
      aria-label={`${first} is ${miles} miles from ${airport}`}
    >
      <defs>
        <radialGradient id={gradient}>
          <stop offset="0" stopColor="rgb(201,168,106)" stopOpacity={0.16} />
          <stop offset="1" stopColor="rgb(201,168,106)" stopOpacity={0} />
        </radialGradient>
      </defs>
      <circle cx={C} cy={C} r={110} fill={`url(#${gradient})`} />
      {[25, 50, 100].map((r) => (
        <circle key={r} className="ring" cx={C} cy={C} r={r} fill="none" stroke="currentColor" />
      ))}
      <path className="tick" d="M120 8v14M120 218v14M8 120h14M218 120h14" stroke="currentColor" />
      <text className="north" x={C} y={18} textAnchor="middle">
        N
      </text>
      <text className="ring-label" x={124} y={167}>
        {`${scale / 2} mi`}
      </text>
      <text className="ring-label" x={124} y={217}>
        {`${scale} mi`}
      </text>
      <line className="track" x1={C} y1={C} x2={x} y2={y} stroke="currentColor" />
      <circle className="aircraft" cx={C} cy={C} r={6} />
      <circle className="pulse" cx={x} cy={y} r={12} />
      <circle className="mechanic" cx={x} cy={y} r={6} />
    </svg>
  );
}
