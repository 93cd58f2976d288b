import './ui/styles/index.css';
import { boot } from './core/frame/boot';

const root = document.getElementById('root');
if (root) boot(root);
