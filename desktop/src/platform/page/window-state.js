// Page module "window-state" of the shell's bridge; filled in by the platform.
