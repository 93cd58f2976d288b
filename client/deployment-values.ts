// Prints the checked deployment values and the page policy's header text as one JSON object, for
// the desktop shell's build (desktop/src/config/deployment_values.cmake): the file is checked here
// only, and the shell's policy comes from the same definition as the page's.
//   tsx deployment-values.ts <deployment file>
import { readDeployment } from './deployment.ts';
import { pagePolicy } from './page-policy.ts';

try {
  const deployment = readDeployment(process.argv[2]);
  const values = {
    ...deployment,
    plainHttpService: deployment.plainHttpService === true,
    pagePolicy: pagePolicy(deployment, 'header'),
  };
  process.stdout.write(`${JSON.stringify(values)}\n`);
} catch (error) {
  process.stderr.write(`${error instanceof Error ? error.message : String(error)}\n`);
  process.exit(1);
}
