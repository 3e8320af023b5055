/*
 * Enters each key part, copies included, in the live-object registry under its own address until
 * it is destroyed.
 */
#include "Engine/VisObjectKey.h"

#include "Engine/VLiveObjects.h"

VisObjectKey_cl::VisObjectKey_cl() { VLiveObjects::Add(this, VLiveObjects::ObjectKey); }

VisObjectKey_cl::VisObjectKey_cl(const VisObjectKey_cl& other) : m_key(other.m_key) {
    VLiveObjects::Add(this, VLiveObjects::ObjectKey);
}

VisObjectKey_cl::~VisObjectKey_cl() { VLiveObjects::Remove(this); }
