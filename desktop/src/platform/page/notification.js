// Page module "notification" of the shell's bridge; filled in by the platform.
