// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DocumentoXml;
class NodoXml;
class clsImgRss;

// The channel image record as the "image" element of the RSS file.
class ScrittoreImmagine {
public:
    // Built with the document's nodes and not yet attached.
    static NodoXml getNodoImg(const clsImgRss& immagine, DocumentoXml& documento);
};
