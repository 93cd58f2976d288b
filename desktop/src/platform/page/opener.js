// Page module "opener" of the shell's bridge; filled in by the platform.
