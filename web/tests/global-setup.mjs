// Before any test: the desktop's dendrix-render, which the picture tests compare the page with,
// built with the default preset's own commands if it is not there yet.
import { buildRenderProgram } from './desktop.mjs';

export default function globalSetup() {
    buildRenderProgram();
}
