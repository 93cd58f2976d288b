interface QuorvelDeployment {
  serviceOrigin: string;
  webSiteOrigin: string;
  objectStorageDomain: string;
  tileServer: string;
  updatePublicKey: string;
  plainHttpService?: boolean;
}

declare const __QUORVEL_DEPLOYMENT__: QuorvelDeployment;
declare const __QUORVEL_VERSION__: string;
