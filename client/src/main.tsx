import './ui/styles/index.css';
import { afterFirstPaint } from './ui/firstPaint';
import { showsFirstPicture } from './app/start/firstPictureMarks';
import { holdActs, type HeldActs } from './app/start/heldActs';

// The client's code comes from a chunk of its own, asked for by index.html as the page loads.
// When index.html drew the sign-in page, that picture goes on the screen first and the client
// takes it over after, with what the user did on it meanwhile; a start with a session boots at
// once.
const root = document.getElementById('root');
if (root) {
  const start = (held?: HeldActs) =>
    void import('./app/start/boot').then(({ boot }) => {
      // Start-up marks on the page's timeline, read by the start-up benchmark: the client's
      // modules have been evaluated.
      performance.mark('quorvel:entry');
      boot(root, held);
    });
  if (showsFirstPicture(root)) {
    const held = holdActs(root);
    afterFirstPaint(() => start(held));
  } else start();
}
