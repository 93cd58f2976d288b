// The fee class of an aircraft, read from the make and model the operator typed. The rows run in
// order over the normalised text and the first that matches wins, so twins and turboprops that
// share a maker's name with the singles (a Cessna 421, a Cessna 208) are caught before them.
import type { AircraftClass } from '../api/records/lookups';

// prettier-ignore
export const AIRCRAFT_CLASS_PATTERNS: readonly (readonly [AircraftClass, RegExp])[] = [
  ['HELICOPTER', /\b(helicopter|heli|robinson|sikorsky|eurocopter|agusta|jet ?ranger|long ?ranger|schweizer|enstrom|cabri|squirrel|a-?star)\b|\b(r22|r44|r66|bell ?-?\d{2,3}|as ?35[05]|ec ?1[23]0|ec ?1[34]5|h ?1[2-7]5|h ?1[34]0|a ?109|aw ?1(09|19|39|69)|s-?(58|61|64|70|76|92)|md ?(500|520|530|600|900|902)|hughes ?(269|369|500))[a-z]{0,3}\d?\+?(?![a-z0-9])/],
  ['JET', /\b(pc-?24|sf ?50|vision ?jet|citation|cj ?[1-4]|mustang|latitude|longitude|sovereign|learjet|lear ?\d|phenom|legacy ?\d|praetor|honda ?jet|ha-?420|eclipse ?(500|550)|gulfstream|g-?(iv|v|100|150|200|280|300|350|400|450|500|550|600|650|700|800)\b|challenger|global ?(express|\d)|falcon ?\d|hawker ?(4000|400|700|750|800|850|900|1000)|premier ?i|beechjet|westwind|astra|sabreliner|crj|erj|e-?jet|embraer ?(1[0-9]5|1[79]0)|boeing|airbus ?a3|a3[1-8]\d|7[0-8]7|md-?8\d|bizjet|business ?jet)\b/],
  ['TURBOPROP', /\b(king ?air|kingair|pc-?(6|7|9|12|21)|pilatus|tbm|kodiak|caravan|208[ab]?|meridian|m500|m600|cheyenne|pa-?31t|pa-?42|conquest|44[01]\b|425\b|jetprop|commander ?(690|695|840|900|980|1000)|mu-?2|avanti|p\.?180|beech(craft)? ?(1900|99)|twin ?otter|dhc-?6|turbo ?beaver|air ?tractor|at-?(4|5|6|8)0\d|thrush|epic ?(lt|e1000)|e1000|dash ?8|dhc-?8|atr ?(42|72)|saab ?(340|2000)|jetstream|metro(liner)?|turboprop|turbine ?(otter|beaver|bonanza|duke)|evolution)\b/],
  ['PISTON_TWIN', /\b(baron|be-?55|be-?58|seneca|pa-?34|seminole|pa-?44|aztec|pa-?23|apache|twin ?comanche|pa-?30|pa-?39|navajo|chieftain|pa-?31|(cessna ?|c-?|t)?(303|310|320|335|337|340|401|402|404|411|414|421)[a-z]?|skymaster|duchess|be-?76|travel ?air|be-?95|twin ?bonanza|queen ?air|da ?42|da-?42|da ?62|da-?62|p2006|aerostar|pa-?60|duke|be-?60|islander|bn-?2|twin ?star|piston ?twin)\b/],
  ['PISTON_SINGLE', /\b(cessna|c-?(120|140|150|152|162|170|172|175|177|180|182|185|195|205|206|207|210)|(t|r|tr)?(120|140|150|152|162|170|172|175|177|180|182|185|195|205|206|207|210)[a-z]{0,2}|skyhawk|skylane|cardinal|stationair|centurion|skylark|skywagon|piper|cub|j-?3|pa-?(18|20|22|24|25|28|32|46)|cherokee|warrior|archer|arrow|dakota|saratoga|lance|comanche|malibu|mirage|matrix|tomahawk|tri-?pacer|mooney|m20[a-z]?|bonanza|a36|v35|f33|musketeer|sundowner|sierra|cirrus|sr ?2[02]|da ?20|da-?20|da ?40|da-?40|katana|grumman|aa-?[15]|tiger|traveler|cheetah|citabria|decathlon|champ|scout|maule|husky|cubcrafters|carbon ?cub|van'?s|rv-?\d+|socata|tb ?(9|10|20|21)|robin|stinson|navion|ercoupe|luscombe|taylorcraft|lake ?(buccaneer|renegade)|commander ?11[24]|columbia|corvalis|ttx|glasair|lancair|pitts|extra ?\d|super ?decathlon|aeronca|beaver|dhc-?2|tecnam|sling|bristell|piston ?single)\b/],
];

/** Lower case, "_" and "/" as blanks, runs of white space squeezed to one blank, trimmed. */
export function normaliseMakeModel(text: string): string {
  return text.toLowerCase().replace(/[_/]/g, ' ').replace(/\s+/g, ' ').trim();
}

export function aircraftClassOf(makeModel: string): AircraftClass {
  const text = normaliseMakeModel(makeModel);
  if (text === '') return 'OTHER';
  return AIRCRAFT_CLASS_PATTERNS.find(([, pattern]) => pattern.test(text))?.[0] ?? 'OTHER';
}
