// Page module "process" of the shell's bridge; filled in by the platform.
