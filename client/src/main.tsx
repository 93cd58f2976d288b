import './ui/styles/index.css';
import { boot } from './app/boot';

// Start-up marks on the page's timeline, read by the start-up benchmark: the client's modules
// have been evaluated.
performance.mark('quorvel:entry');
const root = document.getElementById('root');
if (root) boot(root);
