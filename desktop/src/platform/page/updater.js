// Page module "updater" of the shell's bridge; filled in by the platform.
