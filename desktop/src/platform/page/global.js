// Page module "global" of the shell's bridge; filled in by the platform.
