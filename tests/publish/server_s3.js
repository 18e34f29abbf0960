// SPDX-License-Identifier: GPL-3.0-or-later
// The S3-compatible server of the publishing tests: s3rver on 127.0.0.1, checking Signature V4
// with the tests' own access key, whose secret comes from the environment and never from the
// command line. Usage: node server_s3.js FOLDER PORT BUCKET [KEY CERTIFICATE]
// With QZT_S3_MODO=copia it answers every copy after the first two (those of the old files the
// tests put in place) as S3 does a copy that failed on the way: 200, with the error in the body.
'use strict';

const fs = require('fs');
const path = require('path');

const pacchetto = path.join(__dirname, 's3rver', 'node_modules', '@20minutes', 's3rver');
const S3rver = require(pacchetto);
const AWSAccount = require(path.join(pacchetto, 'lib', 'models', 'account'));

const [cartella, porta, bucket, chiave, certificato] = process.argv.slice(2);
// Only the tests' key is known to the server: its built-in one is taken away.
AWSAccount.DUMMY_ACCOUNT.revokeAccessKey('S3RVER');
AWSAccount.DUMMY_ACCOUNT.createKeyPair(process.env.QZT_S3_CHIAVE, process.env.QZT_PASSWORD_PROVA);

const server = new S3rver({
  address: '127.0.0.1',
  port: Number(porta),
  directory: cartella,
  silent: false,
  vhostBuckets: false,
  configureBuckets: [{ name: bucket, configs: [] }],
  key: chiave ? fs.readFileSync(chiave) : undefined,
  cert: certificato ? fs.readFileSync(certificato) : undefined,
});
if (process.env.QZT_S3_MODO === 'copia') {
  let copie = 0;
  server.middleware.unshift(async (ctx, next) => {
    if (!ctx.get('x-amz-copy-source') || ++copie <= 2) {
      return next();
    }
    ctx.status = 200;
    ctx.type = 'application/xml';
    ctx.body =
      '<?xml version="1.0" encoding="UTF-8"?>\n<Error><Code>InternalError</Code>' +
      '<Message>We encountered an internal error. Please try again.</Message></Error>';
  });
}
server
  .run()
  .catch((errore) => {
    console.error(errore);
    process.exit(1);
  });
