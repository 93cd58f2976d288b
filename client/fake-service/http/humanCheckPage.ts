// The fake of the service's human-check page ("/human-check?action=…&origin=…"). It is framed by
// the client's dialog; pressing its button posts the proof message to the framing window, only to
// the origin the page was given, as the real page does.

/** The token the page hands out; a guarded request then carries the proof "ts:" + this token. */
export const FAKE_HUMAN_CHECK_TOKEN = 'ok';

export const HUMAN_CHECK_PATH = '/human-check';

export function humanCheckPage(): string {
  return `<!doctype html>
<html lang="en">
  <head><meta charset="utf-8"><title>Human check</title></head>
  <body>
    <button type="button" id="pass">I'm a person</button>
    <script>
      const origin = new URLSearchParams(location.search).get('origin');
      document.getElementById('pass').addEventListener('click', () => {
        parent.postMessage({ type: 'quorvel-human-proof', token: ${JSON.stringify(FAKE_HUMAN_CHECK_TOKEN)} }, origin);
      });
    </script>
  </body>
</html>
`;
}
