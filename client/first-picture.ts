// The first picture: the build draws the client's signed-out start (the sign-in page) into
// index.html's root, so that the window shows it as soon as the page and its style sheet are in,
// ahead of the client's script, which then takes it over as it stands (src/app/start/firstPicture.tsx,
// src/app/start/boot.tsx). A start check runs first, from a script of its own in the page's head (the
// page policy allows no inline script): it marks the theme and, when a session is stored, hides
// the picture, so a returning user never sees the sign-in page.
import { createHash } from 'node:crypto';
import { resolve } from 'node:path';
import { runnerImport, type HtmlTagDescriptor, type Plugin, type Rollup } from 'vite';

type FirstPictureModule = typeof import('./src/app/start/firstPicture.tsx');

/** index.html's root as it is written, holding what the development server shows. */
const ROOT_ELEMENT = /<div id="root">[\s\S]*?<\/div>/;

export interface FirstPicture {
  markup: string;
  startCheck: string;
}

/** Draws the first picture with the client's own modules, built with these definitions. */
export async function drawFirstPicture(define: Record<string, string>): Promise<FirstPicture> {
  const { module } = await runnerImport<FirstPictureModule>(
    resolve(import.meta.dirname, 'src/app/start/firstPicture.tsx'),
    { configFile: false, define, logLevel: 'error', root: import.meta.dirname },
  );
  const markup = module.firstPictureMarkup();
  const refused = module.unhandedFields(markup);
  if (refused.length > 0)
    throw new Error(
      `the first picture holds fields the client cannot take over as the user left them: ${refused.join(', ')}` +
        ' (src/app/start/takeOver.ts lists the kinds it hands over)',
    );
  return { markup, startCheck: module.startCheckScript() };
}

/** index.html with the picture in its root; throws when the root is not where it is expected. */
export function withFirstPicture(html: string, markup: string): string {
  if (!ROOT_ELEMENT.test(html)) throw new Error('index.html has no root element to draw into');
  return html.replace(ROOT_ELEMENT, () => `<div id="root" data-first-picture>${markup}</div>`);
}

/** The module the entry imports once the picture is on the screen: the client's boot. */
export const BOOT_MODULE = 'src/app/start/boot.tsx';

/**
 * Preload links for the boot's chunk and the chunks it imports, so that they come while the page
 * is parsed and the picture drawn, and are evaluated only when the entry asks for them.
 */
export function bootPreloads(bundle: Rollup.OutputBundle): HtmlTagDescriptor[] {
  const chunks = Object.values(bundle).filter((file): file is Rollup.OutputChunk => file.type === 'chunk');
  const boot = chunks.find((chunk) =>
    chunk.facadeModuleId?.split('\\').join('/').endsWith(`/${BOOT_MODULE}`),
  );
  if (!boot) throw new Error(`${BOOT_MODULE} is not a chunk of its own`);
  const files = new Set<string>();
  const add = (chunk: Rollup.OutputChunk) => {
    if (chunk.isEntry || files.has(chunk.fileName)) return;
    files.add(chunk.fileName);
    for (const name of chunk.imports) {
      const imported = bundle[name];
      if (imported?.type === 'chunk') add(imported);
    }
  };
  add(boot);
  return [...files].map((file) => ({
    tag: 'link',
    attrs: { rel: 'modulepreload', crossorigin: '', href: `/${file}` },
    injectTo: 'head',
  }));
}

export function firstPicturePlugin(define: Record<string, string>): Plugin {
  let picture: FirstPicture | null = null;
  let startCheckFile = '';
  return {
    name: 'quorvel-first-picture',
    apply: 'build',
    async buildStart() {
      picture = await drawFirstPicture(define);
      const hash = createHash('sha256').update(picture.startCheck).digest('hex').slice(0, 8);
      startCheckFile = `assets/start-${hash}.js`;
      this.emitFile({ type: 'asset', fileName: startCheckFile, source: picture.startCheck });
    },
    transformIndexHtml: {
      order: 'post',
      handler(html, ctx) {
        if (!picture) throw new Error('the first picture was not drawn');
        return {
          html: withFirstPicture(html, picture.markup),
          tags: [
            { tag: 'script', attrs: { src: `/${startCheckFile}` }, injectTo: 'head-prepend' },
            ...bootPreloads(ctx.bundle ?? {}),
          ],
        };
      },
    },
  };
}
