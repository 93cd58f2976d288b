interface QuorvelDeployment {
  serviceOrigin: string;
  webSiteOrigin: string;
  objectStorageDomain: string;
  tileServer: string;
  updatePublicKey: string;
}

declare const __QUORVEL_DEPLOYMENT__: QuorvelDeployment;
declare const __QUORVEL_VERSION__: string;
